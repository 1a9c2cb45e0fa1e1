// "E-Mails archivieren": the date before which mail is archived and the folder
// the zip file goes to, both kept in DOMV.INI [CRM]; and the archive run itself.
#pragma once
#include <QDate>
#include <QDialog>

class QDateEdit;
class QLabel;
class QWidget;

namespace domv {

class TcrmEMailArchivForm : public QDialog {
    Q_OBJECT
public:
    // `wurzel` is the mail root, the folder shown when none was kept.
    explicit TcrmEMailArchivForm(const QString& wurzel, QWidget* parent = nullptr);

    QDate datum() const;
    void setDatum(const QDate& d);
    // The chosen folder, ending with a separator.
    QString ordner() const { return m_ordnerPfad; }
    QDateEdit* datumFeld() const { return m_datum; }
    QLabel* ordnerAnzeige() const { return m_ordner; }

    // The folder button ("Ordner auswählen").
    void DirButtonClick();
    // "Archivieren": checks the date and the folder; closes with OK when both pass.
    void cxButtonOKClick();

    // The archive command: the dialog, then the run with the progress window and
    // its closing messages. True when files were archived or tried, so that the
    // caller must reorganise the indexes next (after the notice shown here).
    static bool ArchiviereMails(const QString& wurzel, QWidget* parent = nullptr);

private:
    QDateEdit* m_datum = nullptr;
    QLabel* m_ordner = nullptr;
    QString m_ordnerPfad;
};

}
