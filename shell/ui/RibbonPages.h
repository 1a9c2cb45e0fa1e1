#pragma once
#include <functional>
#include <QObject>
#include <QPointer>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QStackedWidget;
class QWidget;

namespace domv {

class Ribbon;
class TMain;

// The pages of the ribbon tabs: the form a subsystem registered for the active
// tab (core/ui/PageRegistry) embedded in the host panel, or the settlements
// page; the form of the tab left is destroyed. Also the controls of the ribbon
// tabs "Listen" and "Abrechnungen" that steer the lists page and the current house.
//
// The lists page reaches this object as the child "RibbonPages" of the main
// window: while it fills the tab's controls it clears ListenEventsOn (house,
// "Alle Objekte", account class, accounts, bank, "Ansicht:") and
// ListenPeriodEventsOn (period and date items), so that the main window's
// handlers do not call back into it.
class RibbonPages : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool ListenEventsOn READ listenEventsOn WRITE setListenEventsOn)
    Q_PROPERTY(bool ListenPeriodEventsOn READ zeitraumBereit WRITE setZeitraumBereit)
public:
    enum Seite { SeiteVerwaltung = 0, SeiteBuchhaltung, SeiteListen, SeiteAbrechnungen, SeiteSonstiges, SeiteHilfe, KeineSeite = 255 };
    struct Tab {
        const char* name;    // object name of the tab
        const char* caption;
        const char* keyTip;
        const char* page;    // registered page form; nullptr: the settlements page
        const char* icon;
    };
    static constexpr int kTabCount = 6;
    static const Tab& tab(int seite);

    explicit RibbonPages(TMain& main);
    ~RibbonPages() override;

    // Where the pages go: the notebook of the main window (page 2 holds the host
    // panel, page 3 the settlements page) and the ribbon group "WEG" (asked for
    // when needed: it is made with its tab).
    void setPlaces(QStackedWidget* notebook, QWidget* host, std::function<QWidget*()> wegGruppe);
    // Tab changes of the ribbon show the pages once the ribbon is ready.
    void connectRibbon(Ribbon* ribbon);

    QComboBox* kontenklassen() const { return m_kontenklassen; }
    QComboBox* ansicht() const { return m_ansicht; }
    QComboBox* kontoVon() const { return m_kontoVon; }
    QComboBox* kontoBis() const { return m_kontoBis; }
    QComboBox* banken() const { return m_banken; }
    QComboBox* zeitraum() const { return m_zeitraum; }
    QDateEdit* von() const { return m_von; }
    QDateEdit* bis() const { return m_bis; }
    QComboBox* hausAuswahl() const { return m_hausAuswahl; }
    QCheckBox* alleObjekte() const { return m_alleObjekte; }
    QComboBox* hausAbrechnung() const { return m_hausAbrechnung; }

    // The period and account-class lists, filled from the global state once it exists.
    void fillLists();

    // Start-up marks the ribbon ready; before that tab changes create no pages.
    void setRibbonBereit(bool bereit) { m_ribbonBereit = bereit; }
    bool ribbonBereit() const { return m_ribbonBereit; }

    void RegisterSeiteAnzeigen(int neu, int alt);
    void RegisterSeiteFreigeben(int seite);
    // Frees the page of the active tab; no tab is active afterwards.
    void releaseActive();
    QWidget* page(int seite) const;
    int aktRegisterSeite() const { return m_aktRegisterSeite; }

    bool listenEventsOn() const { return m_listenEventsOn; }
    void setListenEventsOn(bool on) { m_listenEventsOn = on; }
    bool zeitraumBereit() const { return m_zeitraumBereit; }
    void setZeitraumBereit(bool bereit) { m_zeitraumBereit = bereit; }
    bool datumEditAktiv() const { return m_datumEditAktiv; }
    void KontoVonAuswaehlen(const QString& kontonummer);
    // Selects the combo entry of the current house (the last whose first three
    // characters are its number; none when no entry matches).
    void selectCurrentHouse(QComboBox* box);
    // Calls an invokable method of the lists page when it has it ("RefreshList");
    // false when the page has none.
    bool callListsPage(const char* method);
    // The same for the controls of the lists tab: only while ListenEventsOn.
    void listenSteuerungGeaendert(const char* method);

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void connectControls();
    // Returns the current house's kind (BSONST) when the list holds it, else -1.
    int fillHouseCombo(QComboBox* box);
    // Shows the dates of a period choice (enabled unless it is the whole period)
    // and makes them the period of the global state.
    void periodeAnwenden(int choice);

    TMain& m_main;
    QStackedWidget* m_notebook = nullptr;
    QWidget* m_host = nullptr;
    std::function<QWidget*()> m_wegGruppe;
    QPointer<QWidget> m_pages[kTabCount];
    int m_aktRegisterSeite = -1;
    bool m_ribbonBereit = false;
    bool m_zeitraumBereit = false;
    bool m_datumEditAktiv = false;
    bool m_zeitraumAktiv = false;
    bool m_listenEventsOn = true;

    QComboBox* m_kontenklassen = nullptr;
    QComboBox* m_ansicht = nullptr;
    QComboBox* m_kontoVon = nullptr;
    QComboBox* m_kontoBis = nullptr;
    QComboBox* m_banken = nullptr;
    QComboBox* m_zeitraum = nullptr;
    QDateEdit* m_von = nullptr;
    QDateEdit* m_bis = nullptr;
    QComboBox* m_hausAuswahl = nullptr;
    QCheckBox* m_alleObjekte = nullptr;
    QComboBox* m_hausAbrechnung = nullptr;
};

}
