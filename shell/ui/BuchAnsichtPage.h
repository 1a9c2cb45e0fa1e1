#pragma once
#include <QWidget>
#include <functional>

class QComboBox;
class QLabel;
class QMenu;
class QTableView;
class QToolButton;

namespace domv {

class Flaechenmaler;

struct AppStyle;
class BuchungslistenKopf;
class BuchungslistenMenue;

// Notebook page 1 of the classic layout: the recent bookings of the current house
// or of all houses, with the popup whose entries hand a booking or its accounts
// to the commands of other subsystems.
class BuchAnsichtPage : public QWidget {
    Q_OBJECT
public:
    // bereit: the main window's view is ready (TMain.AnsichtBereit); the choices
    // reload the view only then.
    BuchAnsichtPage(std::function<bool()> bereit, QWidget* parent);

    // Loads the view (TMain.BuchungsansichtLaden): only for notebook page 1 in the
    // classic layout, always with the ribbon; the grid's columns in any case.
    void load(int seite);
    // Captions of the popup for the selected row.
    void updatePopup();
    // The house buttons follow TVars.BuchAnsichtEinHaus.
    void syncHouseButtons();
    // The view's choices: display and period combo and the house buttons. Setting
    // them loads nothing; TVars takes the house choice and the booking kind.
    void setWahl(int einfBuch, int letztTage, bool einHaus);
    // The choices as the controls show them, and what TVars takes of them (for the
    // main window while the page is still to be made).
    struct Wahl {
        int anzeige = 0;
        int zeitraum = 0;
        bool einHaus = true;
    };
    static Wahl wieAngezeigt(int einfBuch, int letztTage, bool einHaus);
    static void wahlUebernehmen(const Wahl& w);
    // The controls only.
    void zeigeWahl(int einfBuch, int letztTage, bool einHaus);
    // What TVars::ShowLastBookings does with the view: the wait text, and the rows
    // read anew and positioned on bnr (-1: none).
    void ladeHinweisZeigen(bool shown);
    void neuOeffnen(int bnr);
    int anzeige() const;
    int zeitraum() const;
    bool einHaus() const;
    void applyStyle(const AppStyle& style);

    // The row the popup's commands act on (for the handlers of other subsystems).
    int bnr() const;
    int lbnr() const;

signals:
    void neueBuchung();
    void ausschalten();
    // A choice of the view changed; the main window reloads it for its notebook page.
    void neuLaden();

protected:
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void setUpPopup();
    void positionOnRemembered();
    void placeEmptyText();

    std::function<bool()> m_bereit;
    BuchungslistenKopf* m_kopf = nullptr;
    Flaechenmaler* m_kopfMaler = nullptr;
    QToolButton* m_ausschalten = nullptr;
    QComboBox* m_anzeige = nullptr;
    QComboBox* m_zeitraum = nullptr;
    QToolButton* m_einHaus = nullptr;
    QToolButton* m_alleHaeuser = nullptr;
    QLabel* m_ladeHinweis = nullptr;
    QTableView* m_grid = nullptr;
    QLabel* m_leer = nullptr;
    BuchungslistenMenue* m_menue = nullptr;
    int m_merkBnr = -1; // the booking to position on once its row has arrived
    int m_merkAb = 0;   // rows already searched for it
};

}
