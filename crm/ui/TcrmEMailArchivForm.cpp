#include "crm/ui/TcrmEMailArchivForm.h"
#include "core/DateProc.h"
#include "core/IniFile.h"
#include "core/Messages.h"
#include "core/TVars.h"
#include "crm/MailArchiv.h"
#include "crm/ui/TcrmMail_ProgressForm.h"

#include <QApplication>
#include <QDateEdit>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace domv {

namespace {
const QString kCrm = QStringLiteral("CRM");
const QString kDatum = QStringLiteral("E-MAIL_ARCHIV_DATUM");
const QString kPfad = QStringLiteral("E-MAIL_ARCHIV_PFAD");

QString mitTrenner(const QString& ordner)
{
    if (ordner.isEmpty() || ordner.endsWith(u'/') || ordner.endsWith(u'\\'))
        return ordner;
    return ordner + u'/';
}
}

TcrmEMailArchivForm::TcrmEMailArchivForm(const QString& wurzel, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("crmEMailArchivForm"));
    setWindowTitle(QStringLiteral("E-Mails archivieren"));
    auto* layout = new QVBoxLayout(this);
    auto* zeile = new QHBoxLayout;
    zeile->addWidget(new QLabel(QStringLiteral("Alle E-Mails, die vor dem"), this));
    m_datum = new QDateEdit(this);
    m_datum->setObjectName(QStringLiteral("cxDateEditDatum"));
    m_datum->setCalendarPopup(true);
    m_datum->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    zeile->addWidget(m_datum);
    zeile->addWidget(new QLabel(QStringLiteral("abgeholt wurden, archivieren."), this));
    zeile->addStretch();
    layout->addLayout(zeile);
    auto* hinweis = new QLabel(QStringLiteral("Wichtiger Hinweis: Die E-Mails werden in einer ZIP-Datei (Archiv) gespeichert und  in den "
                                              "E-Mail Postfächern gelöscht. Um später bei Bedarf auf die archivierten E-Mails zugreifen zu "
                                              "können, kann das Archiv in den E-Mail Ordner des Mitarbeiters wieder manuell entpackt werden. "),
                               this);
    hinweis->setWordWrap(true);
    layout->addWidget(hinweis);
    layout->addWidget(new QLabel(QStringLiteral("Archiv (komprimierte ZIP-Datei) erstellen in Ordner:"), this));
    auto* ordnerZeile = new QHBoxLayout;
    m_ordner = new QLabel(this);
    m_ordner->setObjectName(QStringLiteral("cxLabelOrdner"));
    m_ordner->setFrameShape(QFrame::StyledPanel);
    ordnerZeile->addWidget(m_ordner, 1);
    auto* dirKnopf = new QToolButton(this);
    dirKnopf->setObjectName(QStringLiteral("DirButton"));
    dirKnopf->setText(QStringLiteral("..."));
    dirKnopf->setToolTip(QStringLiteral("Ordner auswählen"));
    connect(dirKnopf, &QToolButton::clicked, this, &TcrmEMailArchivForm::DirButtonClick);
    ordnerZeile->addWidget(dirKnopf);
    layout->addLayout(ordnerZeile);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch();
    auto* ok = new QPushButton(QStringLiteral("Archivieren"), this);
    ok->setObjectName(QStringLiteral("cxButtonOK"));
    connect(ok, &QPushButton::clicked, this, &TcrmEMailArchivForm::cxButtonOKClick);
    auto* abbruch = new QPushButton(QStringLiteral("Abbruch"), this);
    abbruch->setObjectName(QStringLiteral("cxButtonCancel"));
    connect(abbruch, &QPushButton::clicked, this, &QDialog::reject);
    knoepfe->addWidget(ok);
    knoepfe->addWidget(abbruch);
    layout->addLayout(knoepfe);
    resize(520, 220);

    // FormCreate: the date and folder of the last run.
    const IniFile ini(TVars::DomvIniFileName());
    QDate d = DateProc::StrToDate(ini.readString(kCrm, kDatum));
    if (!d.isValid() || d.year() < 1900)
        d = QDate::currentDate().addDays(-365);
    m_datum->setDate(d);
    QString pfad = ini.readString(kCrm, kPfad);
    if (pfad.isEmpty())
        pfad = wurzel;
    m_ordnerPfad = mitTrenner(pfad);
    m_ordner->setText(QDir::toNativeSeparators(m_ordnerPfad));
}

QDate TcrmEMailArchivForm::datum() const
{
    return m_datum->date();
}

void TcrmEMailArchivForm::setDatum(const QDate& d)
{
    m_datum->setDate(d);
}

void TcrmEMailArchivForm::DirButtonClick()
{
    QString gewaehlt;
    if (TVars::SelectFolder(QStringLiteral("Verzeichnis auswählen"), m_ordnerPfad, true, gewaehlt) && !gewaehlt.isEmpty()) {
        m_ordnerPfad = mitTrenner(gewaehlt);
        m_ordner->setText(QDir::toNativeSeparators(m_ordnerPfad));
    }
}

void TcrmEMailArchivForm::cxButtonOKClick()
{
    const MailArchiv::Datumspruefung p = MailArchiv::datumPruefen(datum());
    if (!p.text.isEmpty()) {
        if (!p.frage) {
            MsgDlg(p.text, MsgKind::Information);
            return;
        }
        if (MsgDlg(p.text, MsgKind::Confirmation, MsgButton::Yes | MsgButton::No) != mrYes)
            return;
    }
    if (!QFileInfo(m_ordnerPfad).isDir()) {
        MsgDlg(QStringLiteral("Der Ordner ist nicht vorhanden. Bitte einen anderen Ordner wählen."), MsgKind::Information);
        return;
    }
    if (!TVars::CheckMailFolder(m_ordnerPfad))
        return;
    IniFile ini(TVars::DomvIniFileName());
    ini.writeString(kCrm, kDatum, DateProc::DateToStr(datum()));
    ini.writeString(kCrm, kPfad, m_ordnerPfad);
    accept();
}

bool TcrmEMailArchivForm::ArchiviereMails(const QString& wurzel, QWidget* parent)
{
    TcrmEMailArchivForm dialog(wurzel, parent);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    MailArchiv::Ergebnis ergebnis;
    {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        TcrmMail_ProgressForm fortschritt(parent);
        fortschritt.ohneAbbruchZeigen(QStringLiteral("Archivierung läuft..."));
        ergebnis = MailArchiv::archivieren(wurzel, dialog.datum(), dialog.ordner(), MitarbeiterName,
                                           [&](int position, int maximum, const QString& text) { fortschritt.schritt(position, maximum, text); });
        fortschritt.hide();
        QApplication::restoreOverrideCursor();
    }
    if (ergebnis.art == MailArchiv::Ergebnis::Fehler)
        MsgDlg(QStringLiteral("Bei der Erstellung des Archivs \"") + QDir::toNativeSeparators(ergebnis.archiv)
                   + QStringLiteral("\" ist der folgende Fehler aufgetreten:\n\n") + ergebnis.fehler,
               MsgKind::Warning);
    MsgDlg(ergebnis.meldung(dialog.datum()), MsgKind::Information);
    if (!ergebnis.nichtGeloescht.isEmpty())
        MsgDlg(QStringLiteral("Folgende archivierte Nachrichten konnten nicht gelöscht werden und bleiben im Postfach:\n\n")
                   + ergebnis.nichtGeloescht.join(u'\n'),
               MsgKind::Warning);
    if (!ergebnis.reorganisieren())
        return false;
    MsgDlg(QStringLiteral("Wichtiger Hinweis: Nach der Archivierung ist eine Index-Reorganisation erforderlich. Die Index-Reorganisation "
                          "wird jetzt gestartet und darf nicht abgebrochen werden."),
           MsgKind::Information);
    return true;
}

}
