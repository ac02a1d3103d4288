#pragma once

#include "admin/Welcome.h"

#include <QDialog>

class AppContext;
class QCommandLinkButton;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QTableWidget;

// The welcome window of a first start: the three ways on, then the new club's form. RunWelcome owns the
// flow; this window only collects the choice and the form.
class TfrmWelcome : public QDialog, public WelcomeDialog {
    Q_OBJECT
public:
    explicit TfrmWelcome(AppContext& ctx, QWidget* parent = nullptr);

    WelcomeChoice Choose() override;
    bool EditNewClub(NewClubForm& form) override;
    // What a long step says (the demo month being drawn), shown on the choices page with its buttons
    // disabled; an empty text ends it.
    void ShowProgress(const QString& text);

    QCommandLinkButton* btnNewClub = nullptr;
    QCommandLinkButton* btnOpenFolder = nullptr;
    QCommandLinkButton* btnDemo = nullptr;
    QLineEdit* edtClubName = nullptr;
    QTableWidget* grdCategories = nullptr;
    QLabel* lblSubject = nullptr;
    QLineEdit* edtSubject = nullptr;
    QLabel* lblProgress = nullptr;
    QPushButton* btnOK = nullptr;

private:
    void ShowForm(const NewClubForm& form);
    NewClubForm FormShown() const;
    void OkClicked();

    AppContext& ctx_;
    QStackedWidget* pages_ = nullptr;
    WelcomeChoice choice_ = WelcomeChoice::Quit;
    NewClubForm form_;
};
