// "Abrechnung per EMail oder Fax senden, restliche Drucken": the settlements of
// one layout type of a run reach their recipients: printed, sent as PDF by e-mail
// or fax, and filed as evidence in an archive folder.
#pragma once
#include <QDialog>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;

namespace domv {

class Database;
class TAbrAuswDlg;

class TAbrEMailFaxDruckenDlg : public QDialog {
    Q_OBJECT
public:
    TAbrEMailFaxDruckenDlg(TAbrAuswDlg& abr, Database& db, QWidget* parent = nullptr);

    // Set by the caller before showing.
    QString Berichtstyp; // the layout type ("TBewAbrPr", "HDBescheinigung", "THeizKDlg", ...)
    QString HausLabel;
    QString NKLabel;
    int AnzDrucken = 0, AnzEMail = 0, AnzFax = 0;

    int layoutNr() const { return m_layoutNr; }
    QString layoutName() const;
    // The archive folder numbers of the combo's items ("<bitte auswählen>" 0).
    QList<int> archivNummern() const { return m_archiv; }

    // The handlers (public for tests that drive the window).
    void FormShow();
    void FormClose();
    void cxButtonDruckClick();
    void cxButtonEmailClick();
    void cxButtonFaxClick();
    void cxButtonNachweiseClick();
    void cxButtonVorschauClick();
    void cxButtonBerichtWaehlenClick();

    // The preview of the layout with every result of the showing (tests replace it).
    std::function<void(int layoutNr, const QString& name)> vorschau;

protected:
    void showEvent(QShowEvent* e) override;
    void done(int r) override;

private:
    void bauen();
    int ausgabe(int kanal, bool portal, int archiv);
    void senden(int kanal);
    void layoutLesen();
    void archiveLesen();
    void status(QLabel* label, const QString& text, int n);

    TAbrAuswDlg& m_abr;
    Database& m_db;
    int m_layoutNr = 0;
    bool m_vorbereiten = true;
    // The PDFs of this showing for e-mail and fax, with their recipients (made at the first click).
    QStringList m_emailEmpfaenger, m_emailAnhaenge, m_faxEmpfaenger, m_faxAnhaenge;
    QList<int> m_archiv;

    QLabel* m_haus = nullptr;             // HausLabel
    QLabel* m_titel = nullptr;            // NKLabel
    QPushButton* m_druck = nullptr;       // cxButtonDruck
    QPushButton* m_email = nullptr;       // cxButtonEmail
    QPushButton* m_fax = nullptr;         // cxButtonFax
    QLabel* m_statusDruck = nullptr;      // cxLabelStatusDruck
    QLabel* m_statusEMail = nullptr;      // cxLabelStatusEMail
    QLabel* m_statusFax = nullptr;        // cxLabelStatusFax
    QComboBox* m_archivCombo = nullptr;   // cxComboBoxArchiv
    QCheckBox* m_insWeb = nullptr;        // cxCheckBoxInsWeb
    QPushButton* m_nachweise = nullptr;   // cxButtonNachweise
    QLabel* m_statusNachweise = nullptr;  // cxLabelNachweise
    QLabel* m_bericht = nullptr;          // cxLabelBericht
    QPushButton* m_berichtWaehlen = nullptr; // cxButtonBerichtWaehlen
    QPushButton* m_vorschau = nullptr;    // cxButtonVorschau
    QPushButton* m_fertig = nullptr;      // OKBtn
    QPushButton* m_hilfe = nullptr;       // BtnHelp
    QLabel* m_panelEMail = nullptr;       // status bar panels
    QLabel* m_panelFax = nullptr;
    QLabel* m_panelDruck = nullptr;
};

}
