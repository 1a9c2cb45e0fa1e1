// "Stammdaten": the overview page of the main window's tab "Verwaltung". Page 0
// lists the houses, each expandable to its units; page 1 ("Heute") shows the
// payment dates around today and the reminders of due move-outs and rent steps;
// page 2 is the notice shown while the program ends. The main window makes the
// page each time the tab is shown and destroys it when another tab is chosen.
#pragma once
#include "core/db/Dataset.h"
#include "masterdata/Tagesuebersicht.h"

#include <QDate>
#include <QList>
#include <QPair>
#include <QPointer>
#include <QWidget>
#include <memory>

class QComboBox;
class QLabel;
class QMenu;
class QStackedWidget;
class QStandardItem;
class QStandardItemModel;
class QToolButton;
class QTreeView;
class QTreeWidget;
class QPushButton;

namespace domv {

class Database;

class TStammdatenForm : public QWidget {
    Q_OBJECT
public:
    // host given: embedded, a borderless child of the main window's panel;
    // otherwise a window of its own centred on owner.
    TStammdatenForm(Database& db, QWidget* owner, QWidget* host);
    ~TStammdatenForm() override;

    enum Seite { SeiteObjekte = 0, SeiteHeute = 1, SeiteBeenden = 2 };

    bool Eingebettet = false;
    bool Geladen = false;
    int AnzAuszugBew = 0;
    int AnzAuszugEig = 0;

    // The main window's calls: the page shown ("Terminfenster" at start, the search
    // shortcut back to the houses) and the notice while the program ends.
    Q_INVOKABLE void SeiteZeigen(int seite);
    Q_INVOKABLE void BeendenZeigen();
    // The main window's search shortcut: from "Heute" back to the houses.
    Q_INVOKABLE void HauslisteZeigen();

    // Loads (anzeigen) or leaves the page "Heute"; was 0 appointments, 1 payment
    // dates, 3 both.
    void HeuteLaden(bool anzeigen, int was);
    // Recounts the move-out reminder (art 0) or the rent-step reminder (art 1).
    void ErinnerungenZaehlen(int art);
    // "[Termine]": refused while the main window's search is open.
    void TermineClick();

    // The day the page counts from (today unless a test sets another).
    QDate heute;

    // Handlers of the houses grid, public for the popup and tests.
    void AlleAufklappen(bool auf);
    void kontextmenueVorbereiten();
    // The popup as kontextmenueVorbereiten left it (none before).
    QMenu* kontextmenue() const { return m_popup; }
    int seite() const;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void seiteObjekte();
    // The hidden pages are built the first time they show.
    void seiteBauen(int seite);
    void seiteHeute();
    void seiteBeenden();
    void heuteWerteSetzen();
    void popupBauen();
    void haeuserFuellen();
    void einheitenLaden(int hausZeile);
    void spaltenbreiten(const QList<QStandardItem*>& zeile, int einzug, bool fett = false);
    void zeileGewaehlt(const QModelIndex& index);
    void doppelklick(const QModelIndex& index);
    void zahlungenLaden();
    void termineLaden(const QDate& bis);
    void liste(int gruppe, int typ, int knr);
    void erinnerungsliste(int gruppe, int typ, int art);
    void befehl(const QString& id, const QString& caption);
    void suchfelderZeigen(bool an);
    QWidget* hauptfensterTeil(const char* name) const;
    struct Zeichenbreiten;

    Database& m_db;
    QWidget* m_owner;
    Dataset m_einheiten;
    QStackedWidget* m_seiten = nullptr;
    QWidget* m_heute = nullptr;
    QWidget* m_beenden = nullptr;
    bool m_gebaut[3] = {true, false, false};
    // Read at the show for the page "Heute", whenever it is built.
    QStringList m_bearbeiterNamen;
    int m_tageGelesen[2] = {0, 0};
    QWidget* m_kopf = nullptr;
    QLabel* m_termineLink = nullptr;
    QTreeView* m_haeuser = nullptr;
    QStandardItemModel* m_modell = nullptr;
    QMenu* m_popup = nullptr;
    Tagesuebersicht::Kontoeintraege m_konten; // the popup's accounts of the focused unit
    QTreeWidget* m_zahlungen = nullptr;
    QTreeWidget* m_termine = nullptr;
    QWidget* m_termineHaelfte = nullptr;
    QComboBox* m_bearbeiter = nullptr;
    QLabel* m_auszugLabel = nullptr;
    QLabel* m_staffelLabel = nullptr;
    QComboBox* m_auszugTage = nullptr;
    QComboBox* m_staffelTage = nullptr;
    QMenu* m_auszugMenue = nullptr;
    QToolButton* m_auszugKnopf = nullptr;
    QToolButton* m_staffelKnopf = nullptr;
    QAction* m_auszugBew = nullptr;
    QAction* m_auszugEig = nullptr;
    QDate m_erinnerungVon[2], m_erinnerungBis[2];
    QList<QPair<QPointer<QWidget>, bool>> m_suchfelder; // the main window's search controls hidden by "Heute"
    bool m_angezeigt = false;
    std::unique_ptr<Zeichenbreiten> m_breiten; // the grid font's advances, normal and bold
};

}
