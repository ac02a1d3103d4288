/*
 * Reads the port from the settings file on every call. An out-of-range value is logged and
 * replaced by the default.
 */
#include "remote/PhoneScoringPort.h"

#include "core/AppContext.h"
#include "core/IniFile.h"
#include "core/SettingsFile.h"

int PhoneScoringPort(const AppContext& ctx) {
    const IniFile ini(SettingsFilePath(ctx));
    const int port = ini.ReadInteger(QStringLiteral("General"), QStringLiteral("PhoneScoringPort"),
                                     kDefaultPhoneScoringPort);
    // A value such as 0 or 70000 is replaced, so the port returned is always a valid TCP port
    // number.
    if (port < 1 || port > 65535) {
        ctx.LogError(QStringLiteral("PhoneScoringPort %1 is no port: %2 is used")
                         .arg(port)
                         .arg(kDefaultPhoneScoringPort));
        return kDefaultPhoneScoringPort;
    }
    return port;
}
