#pragma once

#include <QStringList>

class AppContext;
class Table;

inline const QString kNoMembersToExportText = QStringLiteral("No members to export.");

enum class MemberFileOutcome {
    Done,    // the file was written or read through
    Stopped, // the user declined or cancelled, or there was nothing to do
    Failed,  // reported and logged
};

// Whether the member list shows fewer members than its filters could: a camera chosen, the paid-members
// picker off "<All>", or a rating box unticked.
bool MemberListFiltered(const AppContext& ctx);

// The header and one line per member of the table's view, in its order, without the placeholder member;
// the cursor stays where it was.
QStringList MemberDataLines(Table& members);

// "Export Member Data": the displayed members (when the list is filtered and the user wants only those)
// or all members, to a file the user chooses. The member list looks as before afterwards.
MemberFileOutcome ExportMemberData(AppContext& ctx);
