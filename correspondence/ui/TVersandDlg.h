// What the e-mail and the fax dialog share: the sender, the evidence panel with
// its archive folder, the recipients, the attachments and "&Senden".
#pragma once
#include <QDialog>
#include <QStringList>
#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class QSplitter;
class QStatusBar;
class QHBoxLayout;
class QVBoxLayout;
class QWidget;

namespace domv {

class Database;

class TVersandDlg : public QDialog {
    Q_OBJECT
public:
    ~TVersandDlg() override;

    QStringList Anhaenge;      // attachment paths, the document first
    QStringList OrdnerNummern; // "0", then the archive folders of the folder combo
    int ArchivOrdner = 0;      // chosen by "&Senden" when evidence is wanted

    // The recipients entries the dialog sends to (from the recipients dialog).
    void setEmpfaenger(const QStringList& eintraege);
    QStringList empfaenger() const;
    // Shows the evidence panel ("Nachweis automatisch erzeugen").
    void setNachweisSichtbar(bool sichtbar);
    bool nachweisGewaehlt() const;

    // Attachments: the file name shown in the combo; a path already attached is refused.
    void anhangHinzufuegen(const QString& pfad);
    void anhangEntfernen();
    void anhangVorschau();
    void SendenClick();

    // The open-file dialog of "add" and the shell's opening of a file (tests answer them).
    std::function<QString()> dateiWaehlen;
    std::function<void(const QString&)> dateiOeffnen;

protected:
    // section: the geometry's section ("TEMailDatenDlg", "TFaxDatenDlg").
    TVersandDlg(Database& db, const QString& section, const QString& empfaengerText, QWidget* parent);
    void showEvent(QShowEvent* e) override;
    void done(int r) override;

    // The body between the evidence panel and the recipients.
    QVBoxLayout* inhalt() const { return m_inhalt; }
    // The command bar; the dialogs add their commands after "&Senden" and "&Abbruch".
    QHBoxLayout* leiste() const { return m_leiste; }
    QComboBox* absender() const { return m_absender; }
    QListWidget* liste() const { return m_liste; }
    QStatusBar* status() const { return m_statusBar; }
    QComboBox* ordner() const { return m_ordner; }
    // The archive folder of the last run: by its number under nrSchluessel, else
    // (older settings) by its position under indexSchluessel; a folder added or
    // renamed meanwhile never shifts the choice. ordnerMerken writes both.
    void ordnerWiederherstellen(const QString& abschnitt, const QString& indexSchluessel, const QString& nrSchluessel);
    void ordnerMerken(const QString& abschnitt, const QString& indexSchluessel, const QString& nrSchluessel) const;
    // The splitter between the body and the recipients below it.
    QSplitter* teiler() const { return m_teiler; }
    // The remove rule of the dialog: the refusal for the selected attachment, empty when it may go.
    virtual QString entfernenVerweigert(int index) const = 0;
    // The text of an empty sender combo.
    virtual QString ohneAbsenderText() const = 0;
    // The address of an entry and the refusal of an entry without one.
    virtual QString adresse(const QString& eintrag) const = 0;
    virtual QString ohneAdresseText(const QString& eintrag) const = 0;
    // Takes the addresses and the rest of "&Senden"; the evidence folder is set.
    virtual void uebernehmen(const QStringList& adressen) = 0;
    void statusZeigen();
    void anhaengeZeigen();
    Database& m_db;

private:
    void listeGeklickt();
    QString m_section;
    QVBoxLayout* m_inhalt = nullptr;
    QSplitter* m_teiler = nullptr;
    QHBoxLayout* m_leiste = nullptr;
    QComboBox* m_absender = nullptr;   // cxComboBoxAbsender
    QWidget* m_nachweisPanel = nullptr; // PanelNachweisErzeugen
    QCheckBox* m_nachweis = nullptr;   // CheckBoxNachweis
    QComboBox* m_ordner = nullptr;     // cxComboBoxArchiv
    QListWidget* m_liste = nullptr;    // ListBoxEmails / ListBoxFaxe
    QComboBox* m_anhang = nullptr;     // cxComboBoxAnhang
    QStatusBar* m_statusBar = nullptr;
    QLabel* m_empfZahl = nullptr;
    QLabel* m_anhZahl = nullptr;
};

}
