#pragma once

#include <QString>

class AppContext;

enum class RelocationOutcome {
    Cancelled,
    Refused,
    NotFound,
    NoNewBase,
    SameBase,
    FilesMissing,
    Failed,
    Done
};

struct RelocationResult {
    RelocationOutcome outcome = RelocationOutcome::Cancelled;
    int missing = 0; // entries not found under the new base
    QString oldBase;
    QString newBase;
};

// The old and new base folders of a moved tree: what is left of the entry's recorded folder and of the
// folder it was found in once their common trailing folders are taken off. Both end with a delimiter; the
// new one is empty when none can be derived.
struct BaseFolders {
    QString oldBase;
    QString newBase;
};
BaseFolders DeriveBaseFolders(const QString& recordedFolder, const QString& foundFolder);

// Rewrites every entry's folder after the entry files were moved to another base folder; the user picks
// one moved entry. Nothing changes unless every entry's file is found under the new base. Offered by
// LoadDataSets when no entry file can be found.
RelocationResult RelocateEntries(AppContext& ctx);

// "Update Base Directory of Entries": the entry filters are reset (every member, judge and rating, no
// month), then the relocation runs. The caller re-applies the entry filter.
RelocationResult btnUpdateBaseDirClick(AppContext& ctx);
