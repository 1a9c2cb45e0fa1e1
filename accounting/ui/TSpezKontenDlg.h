// "Spezielle Konten zuordnen": the accounts of a house for returned-debit and
// dunning fees, one tab per side, and whether the fees are charged as arrears.
#pragma once
#include "accounting/SpezielleKonten.h"

#include <QDialog>
#include <array>
#include <functional>

class QCheckBox;
class QLabel;
class QTabWidget;

namespace domv {

class Database;

class TSpezKontenDlg : public QDialog {
    Q_OBJECT
public:
    explicit TSpezKontenDlg(Database& db, QWidget* parent = nullptr);

    int HausNr = 0;
    // Reads the house and shows the dialog modally.
    void Execute();
    // Reads the house's assignments into the labels and hides the side it lacks.
    void ZuordnungAnzeigen();

    // The picker in choose mode for one assignment (tests replace it): the
    // chosen account number, or 0 when cancelled.
    std::function<int(int onr, int seite)> kontoWaehlen;

    // Every way of closing runs the close checks; a refusal keeps the dialog open.
    void done(int r) override;

private:
    void KontoZuordnen(SpezielleKonten::Spalte s);
    void ZuordnungLoeschen(SpezielleKonten::Spalte s);
    bool schliessenErlaubt();

    SpezielleKonten m_regeln;
    SpezielleKonten::Zuordnung m_z;
    QTabWidget* m_seiten = nullptr;
    QWidget* m_bewSeite = nullptr;
    QWidget* m_eigSeite = nullptr;
    std::array<QLabel*, 4> m_kontoLabel{};
    QCheckBox* m_rlBew = nullptr;
    QCheckBox* m_rlEig = nullptr;
};

}
