// Checking and saving the unit dialog, cancelling it and moving to another unit.
#include "core/Messages.h"
#include "core/TVars.h"
#include "core/WindowRegistry.h"
#include "core/db/Dataset.h"
#include "core/db/DbError.h"
#include "core/ui/TNumberEdit.h"
#include "masterdata/Einheiten.h"
#include "masterdata/VereinbarteZahlungen.h"
#include "masterdata/ui/Datumsfeld.h"
#include "masterdata/ui/Fensterteile.h"
#include "masterdata/ui/TEStammDlg.h"
#include "masterdata/ui/TEAnzPersDlg.h"
#include "masterdata/ui/TStaffelFrameDlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabWidget>

Q_DECLARE_LOGGING_CATEGORY(lcEStamm)

namespace domv {

namespace {
const QString kSicherungspunkt = QStringLiteral("ESTAMMDLG");

QDate datumAus(const QVariant& v)
{
    return v.isNull() ? QDate() : v.toDate();
}
}

// ---- Savepoints ----------------------------------------------------------------------

void TEStammDlg::sicherungspunkt()
{
    m_db.execute(QStringLiteral("SAVEPOINT ESTAMMDLG"));
}

void TEStammDlg::zumSicherungspunkt()
{
    try {
        m_db.execute(QStringLiteral("ROLLBACK TO SAVEPOINT ESTAMMDLG"));
    } catch (const DbError& e) {
        // A change of tenant or owner commits at once; then nothing is left to undo.
        qCInfo(lcEStamm) << "no savepoint of the unit dialog to return to:" << e.message();
    }
}

// ---- Checks --------------------------------------------------------------------------

QWidget* TEStammDlg::gebunden(Dataset& ds, const QString& spalte) const
{
    for (const Bindung& b : m_bindungen)
        if (b.ds == &ds && b.spalte == spalte)
            return b.w;
    return nullptr;
}

QString TEStammDlg::feldText(Dataset& ds, const QString& spalte) const
{
    QWidget* w = gebunden(ds, spalte);
    if (auto* e = qobject_cast<QLineEdit*>(w))
        return e->text().trimmed();
    if (auto* c = qobject_cast<QComboBox*>(w))
        return c->currentText().trimmed();
    return {};
}

void TEStammDlg::feldSetzen(Dataset& ds, const QString& spalte, const QVariant& wert)
{
    QWidget* w = gebunden(ds, spalte);
    if (auto* c = qobject_cast<QCheckBox*>(w))
        c->setChecked(wert.toString().trimmed() == u"J");
    else if (auto* e = qobject_cast<QLineEdit*>(w))
        e->setText(wert.toString().trimmed());
    else if (auto* b = qobject_cast<QComboBox*>(w))
        b->setEditText(wert.toString().trimmed());
}

EinheitPruefung::Eingaben TEStammDlg::eingaben() const
{
    EinheitPruefung::Eingaben e;
    e.modus = Modus;
    e.sepa = SEPAFormat;
    e.land = Land;
    e.ebez = m_ebez->text();
    e.faxErlaubt = m_faxJa->isChecked();
    e.fax = m_fax->text();
    e.emailErlaubt = m_emailJa->isChecked();
    e.email = m_email->text();
    e.lastschrift = m_bewLast->isChecked();
    e.blz = m_blz->text();
    e.bank = m_bank->text();
    e.konto = m_konto->text();
    e.bic = m_bic->text();
    e.iban = m_iban->text();
    e.geburtstag = m_geb1->isChecked();
    e.geburtstagLeer = m_gebDatum1->leer();
    e.geburtstag2 = m_geb2->isChecked();
    e.geburtstag2Leer = m_gebDatum2->leer();
    e.gewerblich = m_gewerblich->isChecked();
    e.mwstIndex = m_mwst->currentIndex();
    if (Modus != 0 && m_eigentuemer.isOpen()) {
        e.eignr = m_eigentuemer.value(QStringLiteral("EIGNR"));
        e.eLastschrift = m_eigLast->isChecked();
        if (e.eignr.toInt() > 0) {
            Query q(m_db, QStringLiteral("select EBLZ, EKonto, EBIC, EIBAN from eigadr where eignr=:ieignr"));
            q.bind(QStringLiteral("ieignr"), e.eignr);
            q.exec();
            if (q.next()) {
                e.eBlz = q.value(0).toString();
                e.eKonto = q.value(1).toString();
                e.eBic = q.value(2).toString();
                e.eIban = q.value(3).toString();
            }
        }
    }
    return e;
}

void TEStammDlg::fehlerZeigen(const EinheitPruefung::Fehler& f)
{
    using F = EinheitPruefung::Fehler;
    for (const QString& t : f.texte)
        MsgDlg(t, f.fehlerBox ? MsgKind::Error : MsgKind::Information);
    // A move to another unit stays where it was.
    if (m_navigieren)
        return;
    switch (f.seite) {
    case F::Bewohner: m_pages->setCurrentIndex(SeiteBewohner); m_bewNotebook->setCurrentIndex(BewPerson); break;
    case F::Zahlungen: m_pages->setCurrentIndex(SeiteBewohner); m_bewNotebook->setCurrentIndex(BewZahlungen); break;
    case F::Bank: m_pages->setCurrentIndex(SeiteBewohner); m_bewNotebook->setCurrentIndex(BewBank); break;
    case F::Eigentuemer: m_pages->setCurrentIndex(SeiteEigentuemer); m_eigNotebook->setCurrentIndex(EigPerson); break;
    }
    QWidget* feld = nullptr;
    switch (f.feld) {
    case F::Keins: break;
    case F::Bezeichnung: feld = f.seite == F::Eigentuemer ? m_eigEbez : m_ebez; break;
    case F::Fax: feld = m_fax; break;
    case F::EMail: feld = m_email; break;
    case F::Auswaehlen: feld = findChild<QPushButton*>(QStringLiteral("cxButtonEigAuswaehlen")); break;
    case F::BankName: feld = m_bank; break;
    case F::BLZ: feld = m_blz; break;
    case F::KontoNr: feld = m_konto; break;
    case F::Geburtstag: feld = m_gebDatum1; break;
    case F::Geburtstag2: feld = m_gebDatum2; break;
    case F::Mwst: feld = m_mwst; break;
    case F::BIC: feld = m_bic; break;
    case F::IBAN: feld = m_iban; break;
    }
    if (feld)
        feld->setFocus();
}

void TEStammDlg::personenDialog(bool bewohner)
{
    const QString name = bewohner ? feldText(m_bewohner, QStringLiteral("BNAME")) + u' ' + feldText(m_bewohner, QStringLiteral("BVNAME"))
                                  : feldText(m_eigadr, QStringLiteral("ENAME")) + u' ' + feldText(m_eigadr, QStringLiteral("EVNAME"));
    TEAnzPersDlg dlg(m_db, this);
    dlg.Ausfuehren(Vars->AktONR, Einheit, name, bewohner, bewohner ? BewKonto : EigKonto);
}

bool TEStammDlg::PersonenzahlPruefen()
{
    if (!NeueEinheitModus)
        return true;
    const bool bewohner = Modus != 1;
    const int knr = bewohner ? BewKonto : EigKonto;
    // A count entered for the new unit ends the question.
    if (m_db.scalar(QStringLiteral("select count(*) from PERSONEN where ONR=:ONR and KNR=:KNR"),
                    {{QStringLiteral("ONR"), Vars->AktONR}, {QStringLiteral("KNR"), knr}})
            .toInt()
        > 0)
        return true;
    if (MsgDlg(EinheitPruefung::kMsgPersonenzahl, MsgKind::Confirmation, MsgButton::Yes | MsgButton::No) != mrYes)
        return true;
    m_pages->setCurrentIndex(bewohner ? SeiteBewohner : SeiteEigentuemer);
    if (bewohner)
        m_bewNotebook->setCurrentIndex(BewAnteile);
    else
        m_eigNotebook->setCurrentIndex(EigAnteile);
    personenDialog(bewohner);
    return false;
}

bool TEStammDlg::staffelSeiteOffen(bool bewohner) const
{
    if (bewohner)
        return m_pages->currentIndex() == SeiteBewohner && m_bewNotebook->currentIndex() == BewZahlungen && m_bewZahlStack->currentIndex() == 1;
    return m_pages->currentIndex() == SeiteEigentuemer && m_eigNotebook->currentIndex() == EigZahlungen && m_eigZahlStack->currentIndex() == 1;
}

bool TEStammDlg::zahlungenPruefen()
{
    for (bool bewohner : {true, false})
        if (staffelSeiteOffen(bewohner) && m_staffel->Offen() && !m_staffel->Pruefen())
            return false;
    return true;
}

bool TEStammDlg::zahlungenSpeichern()
{
    const int onr = Vars->AktONR;
    for (bool bewohner : {true, false}) {
        if ((bewohner && Modus == 1) || (!bewohner && Modus == 0))
            continue;
        Dataset& ds = bewohner ? m_bewohner : m_eigentuemer;
        const Zeilen& z = bewohner ? m_bewZ : m_eigZ;
        const QDate start = VereinbarteZahlungen::zahlungsbeginn(
            NeueEinheitModus, z.beginn->datum(), datumAus(ds.value(bewohner ? QStringLiteral("VBEGINN") : QStringLiteral("EZBEGINN"))));
        if (staffelSeiteOffen(bewohner) && m_staffel->Offen()) {
            if (!m_staffel->SaveStaffel(start))
                return false;
            betraegeAusStaffeln(bewohner);
        } else if (NeueEinheitModus) {
            VereinbarteZahlungen::ersteStaffelnSchreiben(m_db, onr, bewohner ? BewKonto : EigKonto, Betraege(bewohner),
                                                         bewohner ? m_geladenBew : m_geladenEig, start);
        }
    }
    return true;
}

// ---- Saving ------------------------------------------------------------------------

bool TEStammDlg::DatenSpeichern()
{
    const bool ok = pruefenUndSchreiben();
    // The caller identification learns the numbers whether the save passed or not.
    if (Vars && Vars->TapiAktiv)
        telefonnummernSpeichern();
    m_navigieren = false;
    return ok;
}

void TEStammDlg::telefonnummernSpeichern()
{
    if (Modus != 1 && m_bewohner.isOpen() && !m_bewohner.isEmpty() && !m_bewohner.isNull(QStringLiteral("ID")))
        TVars::SavePhoneNumbers(m_bewohner.value(QStringLiteral("ID")).toInt(), QStringLiteral("BID"),
                                feldText(m_bewohner, QStringLiteral("BTEL")), feldText(m_bewohner, QStringLiteral("BTEL2")),
                                feldText(m_bewohner, QStringLiteral("BHANDY")), m_db);
    if (Modus != 0 && m_eigentuemer.isOpen() && m_eigentuemer.value(QStringLiteral("EIGNR")).toInt() > 0 && m_eigadr.isOpen()
        && !m_eigadr.isEmpty())
        TVars::SavePhoneNumbers(m_eigentuemer.value(QStringLiteral("EIGNR")).toInt(), QStringLiteral("EID"),
                                Fensterteile::feld(m_eigadr, QStringLiteral("ETEL1")), Fensterteile::feld(m_eigadr, QStringLiteral("ETEL2")),
                                Fensterteile::feld(m_eigadr, QStringLiteral("EHANDY")), m_db);
}

bool TEStammDlg::pruefenUndSchreiben()
{
    m_leerlauf = false;
    if (auto* n = qobject_cast<TNumberEdit*>(focusWidget()))
        n->ParseText();
    if (datumUngueltig()) {
        MsgDlg(Vars ? Vars->MsgDatumUngueltig : QStringLiteral("Ungültiges Datum."), MsgKind::Information);
        m_navigieren = false;
        return false;
    }
    const EinheitPruefung::Eingaben e = eingaben();
    for (int nr = 1; nr <= 11; ++nr) {
        bool ok = true;
        if (nr == 8)
            ok = PersonenzahlPruefen();
        else if (nr == 10)
            ok = zahlungenPruefen();
        else if (const auto f = EinheitPruefung::pruefen(nr, e)) {
            fehlerZeigen(*f);
            ok = false;
        }
        if (!ok) {
            m_navigieren = false;
            return false;
        }
    }
    // Everything is written after the last check, or nothing: a failed write
    // leaves the rows in edit state and the database as it was.
    m_db.execute(QStringLiteral("SAVEPOINT ESTAMM_SCHREIBEN"));
    try {
        schreiben();
        m_db.execute(QStringLiteral("RELEASE SAVEPOINT ESTAMM_SCHREIBEN ONLY"));
    } catch (const DbError& err) {
        m_db.execute(QStringLiteral("ROLLBACK TO SAVEPOINT ESTAMM_SCHREIBEN"));
        for (Dataset* ds : {&m_bewohner, &m_eigentuemer, &m_wohnung})
            if (ds->isOpen() && !ds->isEditing() && !ds->isEmpty())
                ds->edit();
        m_navigieren = false;
        if (!err.isLockConflict())
            throw;
        qCInfo(lcEStamm) << "unit" << Einheit << "in use:" << err.message();
        MsgDlg(Vars ? Vars->MsgDatensatzGesperrt : kMsgDatensatzGesperrt, MsgKind::Information);
        return false;
    }
    m_navigieren = false;
    return true;
}

void TEStammDlg::schreiben()
{
    const int onr = Vars->AktONR;
    if (!zahlungenSpeichern())
        throw DbError(QStringLiteral("Die Staffeln wurden nicht gespeichert."));
    const QString ebez = m_ebez->text().trimmed();
    auto kontoBenennen = [&](int knr, const QString& name) {
        m_db.execute(QStringLiteral("update konten set KBEZ=:KBEZ where ONR=:ONR and KNR=:KNR and KBEZ is distinct from :KBEZ"),
                     {{QStringLiteral("KBEZ"), name}, {QStringLiteral("ONR"), onr}, {QStringLiteral("KNR"), knr}});
    };

    if (Modus != 1) {
        Dataset& b = m_bewohner;
        if (!b.isEditing())
            b.edit();
        if (!m_geb1->isChecked())
            m_gebDatum1->setDatum({});
        if (!m_geb2->isChecked())
            m_gebDatum2->setDatum({});
        uebernehmen(b);
        if (m_adressenGeaendert) {
            int n = 0;
            for (int i = 1; i <= 4; ++i) {
                const QVariant nr = m_adressen->param(QStringLiteral("NR%1").arg(i));
                if (!nr.isNull())
                    b.setValue(QStringLiteral("ADR_NR%1").arg(++n), nr);
            }
            for (int i = n + 1; i <= 4; ++i)
                b.setValue(QStringLiteral("ADR_NR%1").arg(i), QVariant());
            m_adressenGeaendert = false;
        }
        if (SEPAFormat)
            b.setValue(QStringLiteral("SEPA_MAN_ART"), std::max(0, m_sepaArt->currentIndex()));
        b.setValue(QStringLiteral("BMWSTSATZ"), m_mwst->currentIndex() + 1);
        const int tag = EinheitPruefung::sollTag(m_bewSolltag->text());
        b.setValue(QStringLiteral("SOLLTAG"), tag);
        m_bewSolltag->setText(QString::number(tag));
        b.setValue(QStringLiteral("VZUMJAHRESENDE"), m_jahresende->isChecked() ? QStringLiteral("J") : QStringLiteral("N"));
        b.setValue(QStringLiteral("BEWSTATUS"), std::max(0, m_status->currentIndex()));
        if (m_warteNr != b.value(QStringLiteral("BEWWARTENR")))
            b.setValue(QStringLiteral("BEWWARTENR"), m_warteNr);
        const auto z = Betraege(true);
        for (int i = 1; i <= 8; ++i)
            b.setValue(QStringLiteral("Z%1").arg(i), z[size_t(i)]);
        if (m_wagnis->isChecked() != m_geladenesWagnis) {
            m_db.execute(QStringLiteral("update konten set mawagnis=:mawagnis where ONR = :ONR and KNR=:KNR"),
                         {{QStringLiteral("mawagnis"), m_wagnis->isChecked() ? QStringLiteral("J") : QStringLiteral("N")},
                          {QStringLiteral("ONR"), onr},
                          {QStringLiteral("KNR"), BewKonto}});
        }
        BewKontoName = EinheitPruefung::kontoName(feldText(b, QStringLiteral("BNAME")), feldText(b, QStringLiteral("BVNAME")), ebez);
        b.post();
        kontoBenennen(BewKonto, BewKontoName);
    }

    if (Modus != 0) {
        Dataset& ei = m_eigentuemer;
        if (!ei.isEditing())
            ei.edit();
        uebernehmen(ei);
        ei.setValue(QStringLiteral("EMWSTSATZ"), m_eigMwst->currentIndex() + 1);
        const int tag = EinheitPruefung::sollTag(m_eigSolltag->text());
        ei.setValue(QStringLiteral("SOLLTAG"), tag);
        m_eigSolltag->setText(QString::number(tag));
        const auto z = Betraege(false);
        for (int i = 1; i <= 8; ++i)
            ei.setValue(QStringLiteral("Z%1").arg(i), z[size_t(i)]);
        if (m_eigAdrNotebook->currentIndex() == 1)
            weitereEigentuemer(false);
        if (m_eigadr.param(QStringLiteral("IEIGNR")) != ei.value(QStringLiteral("EIGNR")))
            eigentuemerPersonAnzeigen();
        EigKontoName = EinheitPruefung::kontoName(Fensterteile::feld(m_eigadr, QStringLiteral("ENAME")),
                                                  Fensterteile::feld(m_eigadr, QStringLiteral("EVNAME")), ebez);
        ei.post();
        kontoBenennen(EigKonto, EigKontoName);
    }

    if (!m_wohnung.isEditing())
        m_wohnung.edit();
    uebernehmen(m_wohnung);
    m_wohnung.post();
    m_geladeneBezeichnung = ebez;
    m_geladenesWagnis = m_wagnis->isChecked();
}

void TEStammDlg::OKBtnClick()
{
    // The field being typed hands its text over first.
    if (QWidget* f = focusWidget())
        f->clearFocus();
    m_leerlauf = false;
    if (!DatenSpeichern()) {
        m_leerlauf = true;
        return;
    }
    accept();
}

void TEStammDlg::CancelBtnClick()
{
    m_leerlauf = false;
    reject();
}

// ---- Moving to another unit ----------------------------------------------------------

void TEStammDlg::EinheitenListeLaden()
{
    Navigationsliste = Einheiten::nummern(m_db, Vars->AktONR);
}

int TEStammDlg::aktiveSeite() const
{
    return m_pages->currentIndex();
}

void TEStammDlg::Blaettern(int schritt)
{
    for (bool bewohner : {true, false})
        if (staffelSeiteOffen(bewohner)) {
            StaffelZurueckClick(bewohner);
            if (staffelSeiteOffen(bewohner))
                return;
        }
    m_leerlauf = false;
    if (!FruehererBeteiligter && Navigationsliste.isEmpty())
        EinheitenListeLaden();
    const int nummer = !FruehererBeteiligter ? Einheit : aktiveSeite() == SeiteEigentuemer ? EigKonto : BewKonto;
    const Einheiten::Ziel ziel = Einheiten::blaettern(Navigationsliste, nummer, schritt);
    if (ziel.art != Einheiten::Ziel::Eintrag) {
        MsgDlg(ziel.art == Einheiten::Ziel::LetzterDatensatz ? Einheiten::kMsgLetzter : Einheiten::kMsgErster, MsgKind::Information);
        m_leerlauf = true;
        return;
    }
    int einheit = ziel.eintrag;
    bool frueher = FruehererBeteiligter;
    if (ziel.eintrag >= 1000)
        TVars::SplitPersonKNR(ziel.eintrag, frueher, einheit);

    m_navigieren = true;
    if (!DatenSpeichern()) {
        m_leerlauf = true;
        return;
    }
    m_db.commitRetaining();
    sicherungspunkt();
    Einheit = einheit;
    if (!FruehererBeteiligter) {
        BewKonto = Einheiten::bewohnerKonto(einheit);
        EigKonto = Einheiten::eigentuemerKonto(einheit);
    } else if (ziel.eintrag > 199999) {
        EigKonto = ziel.eintrag;
    } else {
        BewKonto = ziel.eintrag;
    }
    EinheitLaden();
    Geblaettert = true;
    m_leerlauf = true;
}

}
