/*
 * Builds the "Help & About" dialog, which shows the product name, the version from AppVer and a
 * short description, and wires its "Check for Updates" button to the update checker through
 * RunExclusive on the context's ui. AddHelpAndUpdates puts a flat button in the top-right corner
 * of the main window's page control. Each click of that button opens a fresh modal dialog. It also
 * sets the main window's afterStartup hook to the checker's startup check. Both lambdas capture
 * the context and the checker by reference, so both must outlive the main window.
 */
#include "ui/dialogs/TfrmAbout.h"

#include "core/AppContext.h"
#include "core/BusyState.h"
#include "core/SystemInfo.h"
#include "core/UpdateCheck.h"
#include "ui/main/TfrmMain.h"

#include <QDialogButtonBox>
#include <QKeySequence>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

TfrmAbout::TfrmAbout(AppContext& ctx, UpdateChecker& checker, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(QStringLiteral("Help & About"));
    auto* layout = new QVBoxLayout(this);
    auto* name = new QLabel(QStringLiteral("<b>Arvelle</b>"), this);
    name->setObjectName(QStringLiteral("lblProduct"));
    layout->addWidget(name);
    auto* version = new QLabel(QStringLiteral("Version: ") + AppVer(), this);
    version->setObjectName(QStringLiteral("lblVersion"));
    layout->addWidget(version);
    auto* about = new QLabel(
        QStringLiteral("Runs a photographic club's monthly competitions: members, entries, judging, scores, "
                       "awards, reports and the files exchanged with the club website."),
        this);
    about->setWordWrap(true);
    layout->addWidget(about);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    QPushButton* check =
        buttons->addButton(QStringLiteral("Check for &Updates"), QDialogButtonBox::ActionRole);
    check->setObjectName(QStringLiteral("btnCheckForUpdates"));
    // The on-request check is not called directly but handed to RunExclusive with ctx.ui.
    connect(check, &QPushButton::clicked, this,
            [&ctx, &checker] { RunExclusive(ctx.ui, [&checker] { checker.CheckOnRequest(); }); });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    // The width is fixed at 420 and the height is what the layout asks for, so the word-wrapped
    // description decides the height.
    resize(420, sizeHint().height());
}

void AddHelpAndUpdates(AppContext& ctx, TfrmMain& main, UpdateChecker& checker) {
    // "&&" shows a single ampersand rather than marking a mnemonic letter.
    auto* help = new QPushButton(QStringLiteral("Help && About"), main.pcMain());
    help->setObjectName(QStringLiteral("btnHelpAbout"));
    help->setFlat(true);
    help->setShortcut(QKeySequence::HelpContents);
    help->setToolTip(QStringLiteral("The program's version, and the check for a newer one (F1)."));
    main.pcMain()->setCornerWidget(help, Qt::TopRightCorner);
    QObject::connect(help, &QPushButton::clicked, &main, [&ctx, &checker, &main] {
        // The dialog lives on the stack, so each click builds a new one and exec blocks until it
        // closes.
        TfrmAbout dlg(ctx, checker, &main);
        dlg.exec();
    });
    // This assignment replaces whatever afterStartup held before.
    main.afterStartup = [&checker] { checker.CheckAfterStartup(); };
}
