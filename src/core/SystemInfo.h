#pragma once

#include <QString>

class ErrorLog;

// The program version, four numbers from the build ("1.0.0.0").
QString AppVer();

// The system description: PRETTY_NAME of /etc/os-release, " 64 Bit" or " 32 Bit", " - Ver: " and the
// kernel release. Falls back to "Unknown" pieces when the system does not tell.
QString OSVer();
