#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>

class AppContext;

// "Import/Update Member detail from web export": brings the members table in line with the website's
// register. A register line finds its member by the website's member number (SiteID), else by surname
// and first names ignoring case (the member is then linked and keeps its own spelling), else becomes a
// new member. Every changed field is logged; faulty lines are listed and never applied. The change log
// ("Member DB updates yyyymmdd.txt") and the fault list ("Member Update Errors.txt") are written beside
// the chosen file.

enum class MemberUpdateOutcome {
    Done,    // read through (faults may have been listed)
    Stopped, // no file chosen
    Failed,  // unreadable or unconvertible file, or a table error (reported)
};

struct MemberUpdateResult {
    MemberUpdateOutcome outcome = MemberUpdateOutcome::Stopped;
    int lines = 0;       // register lines applied
    QStringList changes; // each "• ..."
    QStringList faults;  // each "• ..."
};

struct MemberUpdateOptions {
    // The member pick-lists and the count label of the window.
    std::function<void()> refreshMemberList;
};

inline const QString kMemberUpdateConvertError =
    QStringLiteral("Error converting PHP file to csv file - Member detail could not be updated");
inline const QString kMemberUpdateNoDifferences =
    QStringLiteral("No differences in the Member detail were found and therefor nothing was updated");
inline const QString kMemberUpdateDone = QStringLiteral("Member detail updated successfully");
inline const QString kMemberUpdateErrorsFile = QStringLiteral("Member Update Errors.txt");

// "Member DB updates " + today as yyyymmdd + ".txt"
QString MemberUpdateLogName(const QDate& today);

MemberUpdateResult UpdateMembersFromWeb(AppContext& ctx, const MemberUpdateOptions& options = {});
