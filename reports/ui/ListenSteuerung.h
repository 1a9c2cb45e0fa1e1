#pragma once
#include <QString>

class QAbstractButton;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QWidget;

namespace domv {

class TListenForm;

// The list controls in use: the main window's items of the "Listen" tab when
// the lists window is embedded, the window's own ribbon when it stands alone.
// Both carry the same object names, so one lookup serves either.
struct ListenSteuerung {
    QWidget* hausBar = nullptr;   // dxBarListenHausAuswahl
    QComboBox* haus = nullptr;    // dxBarCBoxListenHausAuswahl
    QCheckBox* alleObjekte = nullptr;
    QWidget* zeitraumBar = nullptr; // dxBarZeitraum
    QComboBox* zeitraum = nullptr;  // ZeitCBox
    QDateEdit* von = nullptr;
    QDateEdit* bis = nullptr;
    QWidget* kontenBar = nullptr;   // dxBarManager1BarListen1
    QComboBox* kontenklassen = nullptr;
    QComboBox* ansicht = nullptr;
    QComboBox* kontoVon = nullptr;
    QComboBox* kontoBis = nullptr;
    QComboBox* banken = nullptr;
    QAbstractButton* auswaehlen = nullptr; // dxBarButtonListenAuswahl

    // The controls below root by their object names.
    static ListenSteuerung suchen(QWidget* root);
    bool vollstaendig() const;
};

// Shows or hides a control together with the caption label in front of it.
void steuerungZeigen(QWidget* control, bool sichtbar);
// Sets the caption of a ribbon group (the own ribbon's and the main window's).
void gruppenCaption(QWidget* gruppe, const QString& caption);

}
