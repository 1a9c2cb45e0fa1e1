#pragma once
#include <QKeySequence>
#include <QString>

class QBoxLayout;
class QDialog;
class QHBoxLayout;
class QPushButton;
class QWidget;

namespace domv {

// A command button of a dialog's tool bar: caption with mnemonic, object name and
// an additional shortcut (Ctrl+S for "&Speichern" ...).
QPushButton* addBarButton(QBoxLayout* bar, QWidget* parent, const QString& objectName, const QString& caption,
                          const QKeySequence& shortcut = {});

// The buttons that end a dialog, at the right of a row below its content: the first
// (OKBtn) is the default, the second (CancelBtn) rejects the dialog. The dialog puts
// the row into its layout and connects the first.
struct Schlussknoepfe {
    QHBoxLayout* zeile = nullptr;
    QPushButton* ok = nullptr;
    QPushButton* abbruch = nullptr;
};
Schlussknoepfe schlussknoepfe(QDialog* dlg, const QString& okText, const QString& abbruchText = QStringLiteral("&Abbruch"));

}
