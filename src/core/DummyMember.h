#pragma once

class AppContext;

// Removes the legacy placeholder member ("0 - Dummy" as last and first name, "0 - Dummy 0 - Dummy" as
// entry name, ignoring case) and saves the members table when it was there. True when it was removed.
// Raises TableError when the table cannot be saved.
bool RemoveDummyMember(AppContext& ctx);
