#pragma once

#include "viewer/ViewerOverlays.h"

#include <QString>

class AppContext;

inline const QString kAllMonth = QStringLiteral("<All (Month)>");
inline const QString kAllFiltered = QStringLiteral("<All (Filtered)>");
inline const QString kFlaggedCollection = QStringLiteral("<Flagged>");
inline const QString kWinnersCollection = QStringLiteral("<Winners>");

// What choosing a collection did to the entry view.
struct CollectionOutcome {
    enum class Kind {
        Found,    // the view holds the collection; the banner says what it is
        NotFound, // nothing qualifies; the message was shown
        Empty,    // no entries at all; "No Entries found - check the filter options." was shown
    };
    Kind kind = Kind::Found;
    BannerRequest banner;
    bool category = false;    // a category was chosen (its sort order was remembered)
    bool showEntries = false; // the main window shows its entries page
};

// The user's entry order, kept while a category is shown in its own order.
struct RememberedOrder {
    bool kept = false;
    QString indexName;
    int sortDir = 0;
    QString col1;
    QString col2;
};

// Narrows the entry view to a collection of the selector ("<All (Month)>", "<All (Filtered)>", a category,
// "<Flagged>", "<Winners>"), with the messages the user sees when nothing qualifies. Used by the viewer and
// by "Filter Entries" (which shows no banner). A category is ordered by Category then SizeB; the user's
// order goes into `remembered` and comes back through RestoreOrder.
CollectionOutcome ChooseCollection(AppContext& ctx, const QString& item, RememberedOrder& remembered);

// Puts the remembered order back (nothing when none was kept).
void RestoreOrder(AppContext& ctx, RememberedOrder& remembered);

// The category a key letter opens: never one of the reserved command letters A, B, D, F, I, P, R, W.
QString CategoryForViewerKey(const AppContext& ctx, int key);
