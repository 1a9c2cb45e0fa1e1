#pragma once
#include <QString>
#include <functional>

class QDialog;
class QLayout;
class QPushButton;

namespace domv {

// The word processor's small dialogs: their content above "&OK" (the default, OKBtn) and
// "&Abbruch" (CancelBtn) at the right. OK runs ok, "&Abbruch" rejects. Gives the OK button.
QPushButton* okAbbruchLeiste(QDialog* dlg, QLayout* inhalt, const std::function<void()>& ok,
                             const QString& okText = QStringLiteral("&OK"), const QString& abbruchText = QStringLiteral("&Abbruch"));

}
