#pragma once

#include "interchange/MemberDataExport.h"

#include <QStringList>

// "MemberList.txt" for the scoring laptop: a version line, then "First~Last|entry name" per member in
// first- and last-name order, without the placeholder member.

// The version line that follows the first line of an earlier list ("Ver:0.0.0.1" when it holds no
// version): the digits of the old version read as a number, plus one, at least four digits, with a point
// between every two.
QString NextMemberListVersionLine(const QString& previousFirstLine);

// The member lines of every member, whatever the list's filter; the list's view is left as it was.
QStringList MemberListLines(Table& members);

// "Export Member List".
MemberFileOutcome ExportMemberList(AppContext& ctx);
