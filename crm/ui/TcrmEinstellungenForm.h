#pragma once
#include <QDialog>
#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QSpinBox;
class QStackedWidget;
class QTreeWidget;

namespace domv {

class Database;

// "Voreinstellungen" of the CRM: the traffic light's colours and days, the
// reminder sound and the order of the property lists, the categories, the mail
// options, the chat options and the quick texts. "&Zurück" checks and stores the
// traffic light; every close stores the categories, the mail and chat options.
class TcrmEinstellungenForm : public QDialog {
    Q_OBJECT
public:
    enum Seite { Allgemeines = 0, Kategorien, EMail, Chat, Quicktext, KalenderAdressbuch };
    TcrmEinstellungenForm(Database& db, QWidget* parent = nullptr);
    ~TcrmEinstellungenForm() override;

    void seiteZeigen(int seite);
    // For the chat window: one page, no page tree.
    void bereichAusblenden();
    // "&Zurück".
    void zurueck();
    // "Grundeinstellungen (Farben und Tage) ".
    void grundeinstellungen();
    // A click on a category's box (row = ID); true when the click stands.
    bool kategorieGeklickt(int id);
    void umbenennen();

    bool KategorienGeaendert = false;
    bool QuickTextGeaendert = false;

    // ---- Quick texts: group 0 e-mail, 1 calls, 2 cases and tasks ----
    void quickTextGruppe(int gruppe);
    // Opens on "Quicktext" with the group chosen (the editors' and the compose window's set-up).
    void quickTextSeite(int gruppe);
    int seite() const;
    void quickTextHinzufuegen();
    void quickTextSpeichern();
    void quickTextEntfernen();
    QListWidget* quickTitel() const { return m_quickTitel; }
    QLineEdit* quickTitelFeld() const { return m_quickTitelFeld; }
    QPlainTextEdit* quickText() const { return m_quickText; }
    QComboBox* tage(int n) const { return m_tage[n]; }
    QLabel* beispiel(int n) const { return m_beispiel[n]; }
    QListWidget* kategorien() const { return m_kategorien; }
    QCheckBox* automatisch() const { return m_automatisch; }
    QSpinBox* minuten() const { return m_minuten; }
    QCheckBox* signatur() const { return m_signatur; }
    QComboBox* schrift() const { return m_schrift; }
    QCheckBox* erinnerungsTon() const { return m_erinnerungsTon; }
    QComboBox* tonWahl() const { return m_tonWahl; }
    QComboBox* objSortWahl() const { return m_objSort; }
    QComboBox* chatTage() const { return m_chatTage; }
    QCheckBox* chatEnter() const { return m_chatEnter; }
    QCheckBox* chatTon() const { return m_chatTon; }
    QSpinBox* chatPort() const { return m_chatPort; }

    // "Objekte sortieren nach:" (0 number, 1 street, 2 town and street, 3 name):
    // shown as the CRM window has it, taken on "&Zurück".
    void setObjSort(int wert);
    int objSort() const;
    // "Abspielen": the chosen reminder sound.
    void erinnerungsTonSpielen();
    // "Aktuellen Verlauf löschen": the chat history file.
    void verlaufLoeschen();
    // Plays a sound file; the default goes through Qt Multimedia where it is
    // installed, else the system beep. False when the file cannot be played.
    std::function<bool(const QString& datei)> tonAbspielen;
    // The new-mail "Test": the sound of new mail (the system beep).
    std::function<void()> mailTonAbspielen;
    // The name prompt (tests replace it): false on Cancel.
    std::function<bool(const QString& vorgabe, QString& name)> nameEingeben;

protected:
    void done(int r) override;

private:
    void beispieleSetzen();
    void indexReorganisieren();
    void mailsArchivieren();
    int tageWert(int n) const;
    void farbeWaehlen(int n);
    Database& m_db;
    QTreeWidget* m_bereich = nullptr;
    QLabel* m_bereichLabel = nullptr;
    QLabel* m_ueberschrift = nullptr;
    QStackedWidget* m_seiten = nullptr;
    QComboBox* m_tage[3] = {};
    QPushButton* m_farbe[3] = {};
    QLabel* m_beispiel[3] = {};
    int m_farben[3] = {};
    QListWidget* m_kategorien = nullptr;
    QCheckBox* m_automatisch = nullptr;
    QSpinBox* m_minuten = nullptr;
    QCheckBox* m_beimStart = nullptr;
    QCheckBox* m_signatur = nullptr;
    QCheckBox* m_antwortText = nullptr;
    QCheckBox* m_mailTon = nullptr;
    QComboBox* m_schrift = nullptr;
    QPushButton* m_reorganisieren = nullptr;
    QPushButton* m_archivieren = nullptr;
    QCheckBox* m_erinnerungsTon = nullptr;
    QComboBox* m_tonWahl = nullptr;
    QComboBox* m_objSort = nullptr;
    QComboBox* m_chatTage = nullptr;
    QCheckBox* m_chatEnter = nullptr;
    QCheckBox* m_chatTon = nullptr;
    QSpinBox* m_chatPort = nullptr;
    int m_chatPortBeimOeffnen = 0;
    QStringList m_gruppen[3];
    int m_gruppe = 0;
    QListWidget* m_quickTitel = nullptr;
    QLineEdit* m_quickTitelFeld = nullptr;
    QPlainTextEdit* m_quickText = nullptr;
    QWidget* m_quickEingabe = nullptr;
    bool m_speichernKategorien = false;
    bool m_fuellen = false;
    bool m_zurueck = false;
    // The staff member's calendar and address book.
    QLineEdit* m_kalenderUrl = nullptr;
    QLineEdit* m_adressbuchUrl = nullptr;
    QLineEdit* m_davBenutzer = nullptr;
    QLineEdit* m_davKennwort = nullptr;
    QString m_davKennwortGespeichert;
};

}
