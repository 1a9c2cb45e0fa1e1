// The output run of the merge bar: the letter printed, e-mailed as PDF or faxed
// to every chosen recipient, each recorded with a copy when evidence is wanted.
#include "correspondence/Mahngebuehrkonten.h"
#include "correspondence/Sendelauf.h"
#include "correspondence/SerienbrFortschritt.h"
#include "correspondence/TSerienBrForm.h"
#include "correspondence/TxDokument.h"
#include "correspondence/ui/TAnWenDlg.h"
#include "correspondence/ui/TEMailDatenDlg.h"
#include "correspondence/ui/TFaxDatenDlg.h"
#include "correspondence/ui/TX.h"
#include "correspondence/ui/TtxTvDlg.h"
#include "core/CommandRegistry.h"
#include "core/Messages.h"
#include "core/TVars.h"
#include "core/TVarsRoutines.h"
#include "core/WindowRegistry.h"
#include "core/datamod/TMain_DM.h"
#include "core/db/Database.h"
#include "core/db/Dataset.h"
#include "core/db/UnitOfWork.h"
#include "core/report/ReportOutput.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QTemporaryDir>
#include <QToolButton>
#include <optional>

namespace domv {

namespace {

// Shows the values for the time of a run and the row that was current after it.
struct LaufZustand {
    TSerienBrForm& form;
    int zeile;
    explicit LaufZustand(TSerienBrForm& f) : form(f), zeile(f.focusedRow()) {}
    ~LaufZustand() { form.setFocusedRow(zeile); }
};

// A file name that is not taken yet: the next numbered variant otherwise.
QString freierName(QString pfad)
{
    while (QFileInfo::exists(pfad))
        pfad = TVars::UniqueFileName(pfad);
    return pfad;
}

using Sendelauf::kontenDerEintraege;

}

TAnWenDlg& TtxTvDlg::empfaengerDialog()
{
    if (!m_anWen)
        m_anWen = new TAnWenDlg(m_dm, this, m_form);
    return *m_anWen;
}

QPrinter& TtxTvDlg::drucker()
{
    if (!m_drucker)
        m_drucker = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *m_drucker;
}

QString TtxTvDlg::ablageName() const
{
    // The document the window holds, never the row the template list stands on.
    const QString name = (m_dateiModus ? QFileInfo(m_name).completeBaseName() : m_name).trimmed();
    return name.isEmpty() ? QStringLiteral("dokument") : name;
}

QString TtxTvDlg::anhangPfad(const QString& ordner, const QString& eintrag, int zeile) const
{
    QString name = ablageName();
    const QString teil = zeile >= 0 ? namensteil(eintrag, zeile).trimmed() : QString();
    if (!teil.isEmpty())
        name += u'_' + teil;
    return QDir(ordner).filePath(report::validFileName(name) + QStringLiteral(".pdf"));
}

QString TtxTvDlg::namensteil(const QString& eintrag, int zeile) const
{
    const int art = m_form->kontext.empfaengerArt;
    if (art == 3 || art == 4)
        return m_form->cellText(zeile, 253);
    if (art == 5)
        return m_form->cellText(zeile, 104);
    return TVarsRoutines::KNRStrToDigits(eintrag.left(13));
}

void TtxTvDlg::empfaengerClick()
{
    TAnWenDlg& a = empfaengerDialog();
    m_form->kontext.ausgabeArt = Briefkontext::kDruck;
    a.NurAuswahl = true;
    a.WeiterModus = false;
    if (!a.Ausfuehren())
        return;
    a.NurAuswahl = false;
    m_form->kontext.einzelEmpfaenger = false;
    m_form->setFocusedRow(m_form->rowCount() > 0 ? 0 : -1);
    kopfFussFuellen();
    RefreshFelder();
}

void TtxTvDlg::StartSeriendruck(int art)
{
    TAnWenDlg& a = empfaengerDialog();
    Briefkontext& k = m_form->kontext;
    if (art == Briefkontext::kFax && !(Vars && Vars->FaxMoeglich)) {
        MsgDlg(QStringLiteral("Faxen nicht möglich. In den Verwalter-Stammdaten wurde noch kein Fax-Server konfiguriert."),
               MsgKind::Information);
        return;
    }
    k.ausgabeArt = art;
    a.NurAuswahl = false;
    a.WeiterModus = false;
    if (!a.Ausfuehren())
        return;
    m_form->kontext.einzelEmpfaenger = false;
    QTemporaryDir lauf(QDir::temp().filePath(QStringLiteral("domvira-XXXXXX")));
    if (art != Briefkontext::kDruck) {
        const bool fax = art == Briefkontext::kFax;
        TVersandDlg& d = fax ? static_cast<TVersandDlg&>(a.faxDlg()) : static_cast<TVersandDlg&>(a.emailDlg());
        if (!fax)
            a.emailDlg().setEmpfaengerArt(k.empfaengerArt);
        d.setNachweisSichtbar(k.empfaengerArt != 5 || k.einzelEigentuemerperson());
        d.setEmpfaenger(a.ausgewaehlt());
        const QString pdf = anhangPfad(lauf.path(), a.ausgewaehlt().value(0), 0);
        d.Anhaenge = {pdf};
        // The first recipient's letter, for the dialog's preview of the attachment.
        m_form->setFocusedRow(0);
        const bool werte = m_werte;
        m_werte = true;
        RefreshFelder();
        m_tx->SaveFile(pdf, TxFormat::Pdf);
        m_werte = werte;
        RefreshFelder();
        if (a.zeigen(d) != QDialog::Accepted)
            return;
    }
    const bool mahnlauf = k.mahnlauf && a.StandardMahnstufe >= 0;
    QVariantMap gebuehren{{QStringLiteral("Konten"), kontenDerEintraege(a.ausgewaehlt())}, {QStringLiteral("NurDialog"), true}};
    if (mahnlauf) {
        // The choice first; fixed-amount fees need every house's fee account,
        // each house without one named, before any fee is posted.
        const QString fenster = QStringLiteral("TMahnGebStatusDlg");
        if (!WindowRegistry::instance().open(fenster, gebuehren, QStringLiteral("Mahngebühren")))
            return;
        if (!gebuehren.value(QStringLiteral("Keine")).toBool() && gebuehren.value(QStringLiteral("Festbetrag")).toBool()) {
            const QStringList fehlt = Mahngebuehrkonten::CheckMahnKonten(m_db, a.ausgewaehlt());
            for (const QString& m : fehlt)
                MsgDlg(m, MsgKind::Information);
            if (!fehlt.isEmpty())
                return;
        }
        gebuehren.remove(QStringLiteral("NurDialog"));
        gebuehren.insert(QStringLiteral("Vorgegeben"), true);
        if (!WindowRegistry::instance().open(fenster, gebuehren, QStringLiteral("Mahngebühren")))
            return;
    }
    // The layout of the payment overviews, chosen once for the run.
    m_zahlungsuebersicht = false;
    if (mahnlauf && art == Briefkontext::kDruck && a.mitZahlungsuebersicht()) {
        if (a.zahlungsuebersichtWaehlen() == mrCancel)
            return;
        m_zahlungsuebersicht = true;
    }
    const bool ok = RunSeriendruck(art);
    if (mahnlauf && ok)
        WindowRegistry::instance().open(QStringLiteral("MahnstufeErhoehen"), gebuehren, QStringLiteral("Mahnstufen erhöhen"));
}

bool TtxTvDlg::RunSeriendruck(int art)
{
    TAnWenDlg& a = empfaengerDialog();
    const int n = m_form->rowCount();
    if (n == 0)
        return false;
    LaufZustand zustand(*m_form);
    const bool werte = m_werte;
    m_werte = true;
    m_abc->setChecked(true);
    struct WerteZurueck {
        TtxTvDlg& w;
        bool alt;
        ~WerteZurueck()
        {
            w.m_werte = alt;
            w.m_abc->setChecked(alt);
            w.RefreshFelder();
        }
    } zurueck{*this, werte};

    bool ok = true;
    if (art == Briefkontext::kDruck) {
        const bool nachweis = a.nachweisGewaehlt() && !a.NachweisWerte.isEmpty();
        std::unique_ptr<SerienbrFortschritt> fortschritt = SerienbrFortschritt::erzeugen();
        if (fortschritt)
            fortschritt->starten(n, SerienbrFortschritt::kVerarbeitung);
        std::optional<UnitOfWork> uow;
        if (nachweis)
            uow.emplace(m_db);
        for (int i = 0; i < n; ++i) {
            m_form->setFocusedRow(i);
            if (fortschritt)
                fortschritt->schritt(QStringLiteral("Drucke Empfänger %1 von %2").arg(i + 1).arg(n), true);
            RefreshFelder();
            ok = PrintDocument(true, i + 1, n, nachweis);
            if (ok && m_zahlungsuebersicht) {
                const QString eintrag = a.ausgewaehlt().value(i);
                a.zahlungsuebersichtDrucken(Sendelauf::hausAusEintrag(eintrag), Sendelauf::kontoAusEintrag(eintrag));
            }
            if (!ok || (fortschritt && fortschritt->abgebrochen()))
                break;
        }
        fortschritt.reset();
        if (uow)
            uow->commit();
        if (!ok)
            MsgDlg(QStringLiteral("Fehler beim Senden von ") + m_name, MsgKind::Information);
        return ok;
    }

    const bool fax = art == Briefkontext::kFax;
    TVersandDlg& d = fax ? static_cast<TVersandDlg&>(a.faxDlg()) : static_cast<TVersandDlg&>(a.emailDlg());
    const QStringList eintraege = d.empfaenger();
    const QStringList adressen = fax ? a.faxDlg().FaxAdressen : a.emailDlg().EmailAdressen;
    // The attachment lies in a folder of this run, removed after each send.
    QTemporaryDir lauf(QDir::temp().filePath(QStringLiteral("domvira-XXXXXX")));
    if (Vars)
        Vars->MailFehlerListe.clear();
    Sendelauf::Lauf l;
    l.ausgabeArt = art;
    l.anzahl = std::min(n, int(eintraege.size()));
    l.nachweis = d.nachweisGewaehlt();
    l.statusPraefix = fax ? QStringLiteral("Fax an ") : QStringLiteral("E-Mail an ");
    l.posten = [&](int i) {
        m_form->setFocusedRow(i);
        RefreshFelder();
        Sendelauf::Posten p;
        p.eintrag = eintraege.value(i);
        p.adresse = adressen.value(i);
        p.anhaenge = d.Anhaenge;
        // Each recipient's letter under its own name.
        if (!p.anhaenge.isEmpty()) {
            p.anhaenge[0] = anhangPfad(lauf.path(), p.eintrag, i);
            m_tx->SaveFile(p.anhaenge.first(), TxFormat::Pdf);
        }
        if (!fax) {
            p.betreff = a.emailDlg().betreff();
            p.text = Sendelauf::textMitFeldern(a.emailDlg().tx().dokument(), [&](int nr) {
                return m_form->cellText(i, Sendelauf::platzhalterPosition(nr));
            });
            p.nachweis.betreff = p.betreff;
            p.nachweis.bemerkung = p.text;
        } else {
            p.nachweis.betreff = QStringLiteral("Fax an ") + p.eintrag.section(u'\t', 0, 0).trimmed();
            p.nachweis.bemerkung = p.anhaenge.isEmpty() ? QStringLiteral("Fax") : p.anhaenge.first() + QStringLiteral(" gefaxt (siehe Vorschau)");
        }
        p.nachweis.archivTreeNr = d.ArchivOrdner;
        Sendelauf::verknuepfen(p.nachweis, m_form->kontext.empfaengerArt, p.eintrag, m_form, i);
        return p;
    };
    l.nachSenden = [&](int i, bool gesendet, Sendelauf::Posten& p) {
        if (gesendet && l.nachweis && !p.anhaenge.isEmpty() && !NachweisPfad.trimmed().isEmpty()) {
            // A copy of this recipient's letter beside the records, to the minute.
            const QString basis = report::validFileName(ablageName());
            const QString kopie = freierName(QDir(NachweisPfad).filePath(
                basis + u'_' + namensteil(p.eintrag, i) + u'_' + QDate::currentDate().toString(QStringLiteral("yy-MM-dd")) + u'_'
                + QTime::currentTime().toString(QStringLiteral("hhmm")) + QStringLiteral(".doc")));
            QString fehler;
            if (m_tx->SaveFile(kopie, TxFormat::Doc, &fehler))
                p.nachweis.dokument = kopie;
        }
        for (const QString& anhang : p.anhaenge.mid(0, 1))
            QFile::remove(anhang);
    };
    const Sendelauf::Ergebnis e = Sendelauf::ausfuehren(m_db, l);
    if (!e.ok) {
        MsgDlg(QStringLiteral("Fehler beim Senden von ") + m_name, MsgKind::Information);
        MsgDlg(Sendelauf::fehlerText(Vars ? Vars->MailFehlerListe : QStringList()), MsgKind::Error);
    } else if (fax && e.gesendet > 0) {
        MsgDlg(Sendelauf::faxErfolgText(e.gesendete, a.faxDlg().AbsenderAdresse), MsgKind::Information);
    }
    if (Vars)
        Vars->MailFehlerListe.clear();
    return e.ok;
}

void TtxTvDlg::druckenClick()
{
    const bool werte = m_werte;
    m_werte = true;
    RefreshFelder();
    if (!PrintDocument(false, -1, -1, false))
        MsgDlg(QStringLiteral("Fehler beim Drucken von ") + m_name, MsgKind::Error);
    m_werte = werte;
    RefreshFelder();
}

void TtxTvDlg::druckenMitMenueClick()
{
    QPrinter& p = drucker();
    const int seiten = std::max(1, m_tx->CurrentPages());
    p.setFromTo(1, seiten);
    p.setCopyCount(1);
    const bool gewaehlt = druckDialogZeigen ? druckDialogZeigen(p) : [&] {
        QPrintDialog dlg(&p, this);
        dlg.setMinMax(1, seiten);
        dlg.setOptions(QAbstractPrintDialog::PrintPageRange | QAbstractPrintDialog::PrintToFile);
        return dlg.exec() == QDialog::Accepted;
    }();
    if (!gewaehlt)
        return;
    m_druckGewaehlt = true;
    // The copies are printed by the window, one job for all.
    m_kopien = std::max(1, p.copyCount());
    p.setCopyCount(1);
    if (MsgDlg(QStringLiteral("Eingestellte Druckereinstellungen gelten auch für den \"Seriendruck\".\r\rWollen Sie das Dokument "
                              "nun drucken?"),
               MsgKind::Confirmation, MsgButton::Yes | MsgButton::No)
        != mrYes)
        return;
    druckenClick();
}

bool TtxTvDlg::PrintDocument(bool imLauf, int i, int n, bool nachweis)
{
    QPrinter& p = drucker();
    if (druckerVorbereiten)
        druckerVorbereiten(p);
    const int seiten = std::max(1, m_tx->CurrentPages());
    if (!m_druckGewaehlt) {
        p.setPageOrientation(QPageLayout::Portrait);
        p.setFromTo(1, seiten);
    }
    const int von = std::max(1, p.fromPage());
    const int bis = std::min(seiten, p.toPage() > 0 ? p.toPage() : seiten);
    p.setDocName(imLauf ? m_name + QStringLiteral("(%1 von %2)").arg(i).arg(n) : m_name);
    QPainter maler;
    if (!maler.begin(&p))
        return false;
    const int alt = m_tx->PrintZoom;
    m_tx->PrintZoom = 100;
    const double punkt = p.logicalDpiX() / 72.0;
    // Each copy in the one job, every page (a copy's first as well) on its own sheet.
    const int kopien = std::max(1, m_kopien);
    bool erste = true;
    for (int k = 0; k < kopien; ++k)
        for (int s = von; s <= bis; ++s) {
            if (!erste)
                p.newPage();
            erste = false;
            m_tx->PrintPage(maler, s - 1, punkt);
        }
    maler.end();
    m_tx->PrintZoom = alt;
    if (!imLauf || !nachweis)
        return true;
    const QVariantMap& w = empfaengerDialog().NachweisWerte;
    const QString eintrag = empfaengerDialog().ausgewaehlt().value(i - 1);
    const QString endung = w.value(QStringLiteral("Endung"), QStringLiteral(".PDF")).toString();
    const QString basis = ablageName();
    const QString kopie = freierName(QDir(NachweisPfad).filePath(
        report::validFileName(basis) + u'_' + namensteil(eintrag, i - 1) + u'_' + QDate::currentDate().toString(QStringLiteral("yy-MM-dd"))
        + u'_' + QTime::currentTime().toString(QStringLiteral("hhmmzzz")) + endung));
    const int format = w.value(QStringLiteral("Format"), TxFormat::Pdf).toInt();
    QString fehler;
    report::EvidenceRecord r;
    // Without evidence folder the record stands without copy.
    if (!NachweisPfad.trimmed().isEmpty() && m_tx->SaveFile(kopie, format > 0 ? format : int(TxFormat::Pdf), &fehler))
        r.dokument = kopie;
    r.betreff = w.value(QStringLiteral("Betreff")).toString();
    r.bemerkung = w.value(QStringLiteral("Bemerkung")).toString();
    r.bearbeiter = w.value(QStringLiteral("Bearbeiter")).toString();
    r.datum = w.value(QStringLiteral("Datum")).toDate();
    r.archivTreeNr = w.value(QStringLiteral("OrdnerNr")).toInt();
    Sendelauf::verknuepfen(r, m_form->kontext.empfaengerArt, eintrag, m_form, i - 1);
    if (m_form->kontext.empfaengerArt == 5) {
        bool zahl = false;
        const int haus = m_form->cellText(i - 1, 163).toInt(&zahl);
        if (zahl && haus > 0)
            r.objekt = haus;
    }
    report::fileEvidence(m_db, r);
    return true;
}

}
