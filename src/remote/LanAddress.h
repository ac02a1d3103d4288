#pragma once

#include <QString>

// The address phones on the club's network reach this computer by: the first IPv4 address of an interface
// that is up and not the loopback; "127.0.0.1" when there is none.
QString LanAddress();
