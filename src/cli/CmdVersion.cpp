#include "cli/CliCommand.h"
#include "core/SystemInfo.h"

namespace {
int RunVersion(AppContext&, const QStringList&) {
    CliPrint(QStringLiteral("Arvelle ") + AppVer());
    return CliOk;
}
// Reads nothing of the work folder.
const CliRegistrar reg{{QStringLiteral("version"), QStringLiteral("version"), &RunVersion, false}};
} // namespace
