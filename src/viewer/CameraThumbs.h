#pragma once

#include <QString>
#include <QtGlobal>

#include "db/Predicate.h"

class AppContext;

// The member dialog's camera list opens the thumbnail view on the entries of one member taken with one
// camera; the entries filter before it comes back when the dialog closes.
class CameraThumbs {
public:
    explicit CameraThumbs(AppContext& ctx) : ctx_(ctx) {}
    // Filters the entries on the member and camera ("UNKNOWN" stands for the make and model "Unknown").
    // The first call remembers the filter in force.
    void FilterOn(qint64 memberId, const QString& make, const QString& model);
    // Puts the remembered filter back; false when no camera was chosen.
    bool Restore();
    bool Active() const { return filtered_; }

private:
    AppContext& ctx_;
    bool filtered_ = false;
    Predicate before_;
};
