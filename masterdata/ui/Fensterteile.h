#pragma once
#include <QDate>
#include <QKeySequence>
#include <QList>
#include <QMap>
#include <QObject>
#include <QVariant>
#include <QPair>
#include <QString>
#include <functional>

class QBoxLayout;
class QComboBox;
class QEvent;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QObject;
class QPushButton;
class QTabWidget;
class QTableView;
class QToolButton;
class QWidget;

namespace domv {

class Dataset;
using SqlParams = QMap<QString, QVariant>;

// Building blocks of the master-data windows.
namespace Fensterteile {

// A button of a window's bar with its object name and an additional shortcut (Ctrl+S for "&Speichern").
QPushButton* barButton(QBoxLayout* bar, QWidget* parent, const QString& objectName, const QString& caption,
                       const QKeySequence& shortcut = {});
// The bar of an editor: "&Speichern" (Ctrl+S, object name OKBtn), "&Abbruch"
// (Ctrl+A, CancelBtn) and "&Hilfe" (F1, HelpBtn, opens the help topic).
struct Leiste {
    QBoxLayout* layout = nullptr;
    QPushButton* ok = nullptr;
    QPushButton* abbruch = nullptr;
    QPushButton* hilfe = nullptr;
};
Leiste editorLeiste(QWidget* parent, int hilfeThema, const QString& hilfeText = QStringLiteral("&Hilfe"));
// The shared grid-setup popup on the grid's right mouse button.
void gridSetupVerbinden(QTableView* grid);
// Enter in a grid moves to the next row, also out of a cell being edited (its value taken first).
void enterNaechsteZeile(QTableView* grid);

// A line edit with object name and maximum length (0: none).
QLineEdit* edit(QWidget* parent, const QString& objectName, int maxLength = 0);
// A field the program fills: it takes no typing and looks so (the window's colour).
void nurLesen(QLineEdit* e);
QLabel* label(QWidget* parent, const QString& text, QWidget* buddy = nullptr);

// A read-only grid with a row indicator over a dataset, showing the given
// fields in this order under their captions; the dataset's other fields are hidden.
using Spalten = QList<QPair<QString, QString>>; // field, caption
QTableView* grid(QWidget* parent, const QString& objectName, Dataset& ds);
void spaltenSetzen(QTableView* grid, Dataset& ds, const Spalten& spalten);
// The grid follows the dataset's current row and moves it when the user selects a row.
void zeileVerbinden(QTableView* grid, Dataset& ds);

// A text field of the current record of a dataset, trimmed; null values give an empty text.
QString feld(const Dataset& ds, const QString& name);
// Writes a text into a field of the edit buffer: an empty text as NULL.
void setzen(Dataset& ds, const QString& name, const QString& text);
// Writes the text only when it differs from the field as shown (trimmed), so
// that a value the user did not change stays exactly as stored.
void uebernehmen(Dataset& ds, const QString& name, const QString& text);
// True when the text differs from the field as shown.
bool geaendert(const Dataset& ds, const QString& name, const QString& text);

// Runs an action of a window as its error boundary: a database failure is
// shown with the server's text (a lock conflict with the record-in-use text) and
// logged; a unit of work of the action has rolled itself back.
void ausfuehren(QWidget* fenster, const std::function<void()>& aktion);
template <class F>
std::function<void()> geschuetzt(QWidget* fenster, F aktion)
{
    return [fenster, aktion] { ausfuehren(fenster, aktion); };
}

// The search field of a list window: the grey prompt "Suche starten... (Hier
// klicken oder F4)", cleared when the field is entered, which then shows its
// hint and the button "Suche beenden, alle anzeigen"; F4 enters it. The window
// starts its search on editingFinished and ends it on the button.
class Suchfeld : public QObject {
public:
    Suchfeld(QWidget* fenster, const QString& hinweisText);
    QLineEdit* edit = nullptr;
    QLabel* hinweis = nullptr;
    QPushButton* beenden = nullptr;
    // The search text; empty while the prompt shows.
    QString text() const;
    bool zeigtPrompt() const;
    // Back to the grey prompt; hint and button hidden.
    void prompt();
    // The row below a list: the field, its hint and the button.
    QHBoxLayout* zeile() const;
    static const QString kPrompt;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
};

// "Kein Eintrag in der Liste. Funktion nicht möglich." (TVars.MsgListeLeer) as information.
void listeLeer();

// The main window (object name "Main"), the parent of the windows made once per run.
QWidget* hauptfenster();
// A button that is not the dialog's default, with its object name and hint.
QPushButton* knopf(QWidget* parent, const QString& objectName, const QString& caption, const QString& hinweis = {});
// An editable pick list (free text allowed) of at most maxLength characters.
QComboBox* auswahlliste(QWidget* parent, const QString& objectName, int maxLength);
// A group of a list window's ribbon tab "Bearbeiten", its buttons side by side.
QGroupBox* ribbonGruppe(const QString& titel, QWidget* parent, const QString& objectName);
QPushButton* ribbonKnopf(QGroupBox* gruppe, QWidget* fenster, const QString& objectName, const QString& caption,
                         const QKeySequence& shortcut = {});
// A button as wide as its caption (so that every group of a ribbon fits).
void knopfbreite(QPushButton* knopf);
// The grid-settings picture beside a list ("Listeneinstellungen (auch rechte Maustaste auf Liste)").
QToolButton* gridEinstellungen(QWidget* parent, QTableView* grid);
// The map button ("Adresse in Karte anzeigen") and the house picker's button ("Erweiterte Haus-Auswahl").
QPushButton* karteKnopf(QWidget* parent);
QPushButton* hausSucheKnopf(QWidget* parent);

// The ribbon of a list window: one tab "Bearbeiten" whose groups stand side by side.
struct Ribbon {
    QTabWidget* tabs = nullptr;
    QWidget* seite = nullptr; // the parent of the groups
};
Ribbon ribbon(QWidget* fenster);
// Puts the groups on the tab, in this order, and fixes the ribbon's height.
void ribbonFuellen(const Ribbon& r, const QList<QGroupBox*>& gruppen);

// The list of a list window on a shared dataset: the select with its values, the
// first rows read at once and the rest on the event loop (a firm keeps thousands).
void listeOeffnen(Dataset& ds, const QString& select, const SqlParams& werte, int ersteZeilen);
// After a row was deleted: the list read again and standing where the row stood
// (that row may lie beyond the first screen read again).
void nachLoeschenNeuLesen(Dataset& ds);
// The list window closes: an edit given up, and the shared dataset reads whole
// again with its plain select for its other users.
void listeZuruecksetzen(Dataset& ds, const QString& select);
// The count below a list, "wird geladen..." while it is still read.
QString anzahlText(const QString& titel, const Dataset& ds);

// The tool button of the contact actions (calling, mail, web page) with its menu.
QToolButton* kontaktKnopf(QWidget* parent, const QString& objectName, const QString& caption, int popupModus);
// The page control of an editor below its bar, the window as large as they need.
QTabWidget* editorSeiten(QWidget* fenster, QBoxLayout* leiste);
// The keys and the focus of an editor's pick lists (a combo box or its edit field):
// Enter moves on, leaving a list hands its box to verlassen. True when the event is consumed.
bool auswahllistenEreignis(QWidget* fenster, QObject* o, QEvent* e, const std::function<void(QComboBox*)>& verlassen);
// A memo column takes the text when it changed; an empty text as NULL.
void notizUebernehmen(Dataset& ds, const QString& name, const QString& text);

// A date as typed: "dd.MM.yyyy" or "d.M.yyyy", the year also with two digits (up
// to 49 this century); invalid when the text is no date.
QDate datumAusText(const QString& text);

}
}
