#pragma once

#include "admin/MemberListHooks.h"
#include "admin/MemberValues.h"

#include <functional>
#include <optional>

class AppContext;

// Shows the member dialog for a session and returns its values once they passed CheckMemberDialog, or
// nothing when the user cancelled. The desktop opens TfrmMembers; arvelle-cli fills the values from its
// options and runs the checks.
using MemberDialogRunner = std::function<std::optional<MemberValues>(const MemberDialogSession& session)>;

// "Add": the dialog with the defaults of a new member over the whole member list, then the new record.
// "Apply to Filtered Members" reaches only the members that were in view when "Add" was clicked.
// True when a member was added.
bool AddMember(AppContext& ctx, const MemberDialogRunner& dialog, const MemberListHooks& hooks = {});

// "View/Edit" (and a double-click in the list) on the current member: "No members to View/Edit." on an
// empty list; on OK the record, the salon results' display names and, when asked, the paid-until date of
// the members in view. True when the member was written.
bool EditMember(AppContext& ctx, const MemberDialogRunner& dialog, const MemberListHooks& hooks = {});

// The session the dialog opens with; AddMember and EditMember build theirs this way.
MemberDialogSession NewMemberSession(AppContext& ctx);
MemberDialogSession EditMemberSession(AppContext& ctx);

// "Count: " and the number of members in view.
QString MemberCountText(const AppContext& ctx);
// The member list's hint: "List of Members - Double-click to View/Edit", or "List of Members" when empty.
QString MemberListHintText(const AppContext& ctx);
