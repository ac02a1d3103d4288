#include "cli/CliCommand.h"
#include "core/SystemInfo.h"

namespace {
int RunVersion(AppContext&, const QStringList&) {
    CliPrint(QStringLiteral("Arvelle ") + AppVer());
    return CliOk;
}
const CliRegistrar reg{{QStringLiteral("version"), QStringLiteral("version"), &RunVersion}};
}  // namespace
