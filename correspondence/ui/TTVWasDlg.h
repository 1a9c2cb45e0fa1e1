// "Textverarbeitung starten": a letter in the external word processor. The user
// picks a document of a folder; the recipients are chosen, their merge data
// written as "serienbr.doc", and the program is started with the document.
#pragma once
#include "correspondence/Briefkontext.h"

#include <QDialog>
#include <QVariantMap>
#include <functional>

class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTableWidget;
class QToolButton;

namespace domv {

class TAnWenDlg;
class TMain_DM;

class TTVWasDlg : public QDialog {
    Q_OBJECT
public:
    explicit TTVWasDlg(TMain_DM& dm, QWidget* parent = nullptr);
    ~TTVWasDlg() override;

    // The letter for the context with the program: with a preset document (full
    // path) the dialog is skipped, the recipients are chosen and the program
    // opens the document, without evidence records. Otherwise the dialog asks
    // for the document; "&Kein Seriendruck" starts the program without the
    // recipients step. Records are written only after the program started.
    void StartTextverarbeitung(const QString& programm, const Briefkontext& kontext, const QString& dokument = {});

    // The recipients dialog of the letter (made on demand, owned by this dialog).
    TAnWenDlg& empfaengerDialog();

    // The folder whose documents are listed.
    QString ordner() const { return m_ordner; }
    void ordnerSetzen(const QString& ordner);
    void LoadDocumentList();
    // The focused document's name; empty when the folder has none.
    QString dokument() const;
    // The focused document's full path; empty when none.
    QString dokumentPfad() const;
    bool seriendruck() const;
    // One NACHWEIS row per chosen entry with the evidence dialog's values, when
    // the recipients dialog's evidence box was ticked.
    void WriteNachweise();

    // How the dialog is shown (tests answer it).
    std::function<int(QDialog&)> zeigen;

protected:
    void showEvent(QShowEvent* e) override;
    void done(int r) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void aufbauen();
    void ordnerWaehlen();
    void chooserFuellen();
    void labelSetzen();
    bool empfaengerSchritt();
    void starten(const QString& programm, const QString& pfad, const QString& name, bool mitNachweis);

    TMain_DM& m_dm;
    TAnWenDlg* m_anWen = nullptr;
    QString m_ordner;
    bool m_reaktionen = false;

    QComboBox* m_chooser = nullptr;      // cxShellComboBox1
    QToolButton* m_durchsuchen = nullptr;
    QLabel* m_chooserLabel = nullptr;    // "<- Ordner wechseln"
    QLabel* m_dokLabel = nullptr;        // cxLabelDoc
    QRadioButton* m_seriendruck = nullptr;      // RadioButtonSeriendruck
    QRadioButton* m_keinSeriendruck = nullptr;  // RadioButtonKeinSeriendruck
    QTableWidget* m_grid = nullptr;      // cxGridDokumentvorlage
    QLabel* m_leer = nullptr;            // the grid's text when empty
    QLabel* m_anzahl = nullptr;          // the status bar's first panel
    QPushButton* m_weiter = nullptr;
    QPushButton* m_abbruch = nullptr;
    QPushButton* m_hilfe = nullptr;
};

// The registry's opener of "TTVWasDlg": the letter for the field map's context
// (Briefkontext::ausFeldern) with the program "Programm" and, when given, the
// document "Dokument" (the dialog is then skipped).
bool ttvWasDlgOeffnen(QWidget* haupt, QVariantMap& felder);

}
