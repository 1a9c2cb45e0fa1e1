#include "receivables/Umsatzzeilen.h"
#include "core/DisplayFormat.h"
#include "core/Money.h"
#include "core/TVarsRoutines.h"
#include "core/db/Database.h"
#include "core/db/Dataset.h"
#include "core/db/UnitOfWork.h"
#include "receivables/OnlineBanking.h"

namespace domv {

const QString Umsatzzeilen::kMsgKeinEintrag = QStringLiteral("Kein Eintrag in der Liste. Funktion nicht möglich.");
const QString Umsatzzeilen::kMsgKeineUmsaetze = QStringLiteral("Keine Umsätze in der Liste oben vorhanden.");
const QString Umsatzzeilen::kMsgNichtsGebucht = QStringLiteral("Noch keine Umsätze gebucht. Ausdruck kann nicht gestartet werden");
const QString Umsatzzeilen::kFrageZuruecksetzen =
    QStringLiteral("Dieser Umsatz wurde als \"Später manuell buchen\" markiert. Status zurücksetzen?");
const QString Umsatzzeilen::kMsgRetoure =
    QStringLiteral("Gebuchte Retoure kann hier nicht geändert werden. Änderungen können in Register Listen -> Bereich "
                   "Buchhaltung -> Kontoauszug durchgeführt werden.");
const QString Umsatzzeilen::kMsgSammelUeberweisung =
    QStringLiteral("Diese Buchung ist eine Sammel-Überweisung und kann nicht geändert werden. Unter Register Listen -> "
                   "Bereich Buchhaltung -> Journal können die erstellten Buchungen aufgrund der einzelnen "
                   "Überweisungsaufträge bearbeitet werden.");
const QString Umsatzzeilen::kMsgSammelLastschrift =
    QStringLiteral("Diese Buchung ist Teil einer Sammel-Lastschrift (DTA) und kann nicht geändert werden. Wenn eine "
                   "Lastschrift storniert wurde, geben Sie bitte eine Rücklastschrift ein (Register Buchhaltung -> Gruppe "
                   "Buchen - > Schalter Buchen -> Rücklastschrift).");
const QString Umsatzzeilen::kMsgSplitbuchung =
    QStringLiteral("Diese Buchung ist eine Splitbuchung und kann hier nicht geändert werden. Unter Register Listen -> "
                   "Bereich Buchhaltung -> Journal können die einzelnen Splitbuchungen bearbeitet werden.");
const QString Umsatzzeilen::kBerichtTyp = QStringLiteral("TOnlBDlg");
const QString Umsatzzeilen::kDatenquelle = QStringLiteral("ONLBUCH");

namespace {

bool umsatzZeileDa(const Dataset& ds)
{
    return ds.isOpen() && !ds.isEmpty() && ds.currentRow() >= 0 && ds.currentRow() < ds.recordCount();
}

// "H" adds, "S" subtracts, anything else counts nothing.
double umsatzMitVorzeichen(const Dataset& ds, int row)
{
    const QString sh = ds.value(row, QStringLiteral("SH")).toString().trimmed();
    const double b = ds.value(row, QStringLiteral("BETRAG")).toDouble();
    return sh == u"H" ? b : sh == u"S" ? -b : 0.0;
}

}

Umsatzzeilen::Umsatzzeilen(OnlineBanking& ob)
    : m_ob(ob)
{
}

QString Umsatzzeilen::betragText(double v) const
{
    return formatFloat(QStringLiteral("#,##0.00 ") + m_ob.geldsymbol, v);
}

// ---- Setting aside ------------------------------------------------------------------

QString Umsatzzeilen::zurueckstellen()
{
    Dataset& u = m_ob.umsaetze();
    if (!umsatzZeileDa(u))
        return kMsgKeinEintrag;
    const int nr = u.value(QStringLiteral("NR")).toInt();
    Database& db = m_ob.database();
    UnitOfWork uow(db);
    db.execute(QStringLiteral("update BAUSZUG940 set GEBUCHT = 'J', TEXT = :T, STATUS = STATUS + :Z, GKTOAKT = BKONTOC "
                              "where NR = :NR and GEBUCHT = 'N'"),
               {{QStringLiteral("T"), u.value(QStringLiteral("VZWECK1")).toString().trimmed().left(70)},
                {QStringLiteral("Z"), kZurueckgestellt},
                {QStringLiteral("NR"), nr}});
    uow.commit();
    m_ob.letzteNr = nr;
    m_ob.ListenAktualisieren();
    return {};
}

// ---- Changing a handled line ----------------------------------------------------------

Umsatzzeilen::Pruefung Umsatzzeilen::aenderungPruefen() const
{
    const Dataset& b = m_ob.bearbeitet();
    Pruefung p;
    if (!umsatzZeileDa(b)) {
        p.text = kMsgKeinEintrag;
        return p;
    }
    p.nr = b.value(QStringLiteral("NR")).toInt();
    if (b.value(QStringLiteral("STATUS")).toInt() >= kZurueckgestellt) {
        p.art = Aenderung::Zuruecksetzen;
        p.text = kFrageZuruecksetzen;
        return p;
    }
    p.art = Aenderung::Abgelehnt;
    const int gvc = b.value(QStringLiteral("GVC")).toInt();
    if (gvc == 9 || gvc == 109) {
        p.text = kMsgRetoure;
        return p;
    }
    // Collectives are booked without a single house and account on the line.
    if (b.value(QStringLiteral("ONR")).toInt() <= 0 || b.value(QStringLiteral("KNR")).toInt() <= 0) {
        p.text = gvc == 20 ? kMsgSammelUeberweisung : kMsgSammelLastschrift;
        return p;
    }
    if (b.value(QStringLiteral("KNRSTR")).toString().trimmed() == u"Splitb.") {
        p.text = kMsgSplitbuchung;
        return p;
    }
    p.art = Aenderung::Bearbeiten;
    p.bnr = b.value(QStringLiteral("BNR")).isNull() ? -1 : b.value(QStringLiteral("BNR")).toInt();
    return p;
}

void Umsatzzeilen::zuruecksetzen(int nr)
{
    Database& db = m_ob.database();
    UnitOfWork uow(db);
    db.execute(QStringLiteral("update BAUSZUG940 set STATUS = STATUS - :Z, GEBUCHT = 'N', GKTOAKT = null "
                              "where NR = :NR and STATUS >= :Z2"),
               {{QStringLiteral("Z"), kZurueckgestellt}, {QStringLiteral("Z2"), kZurueckgestellt}, {QStringLiteral("NR"), nr}});
    uow.commit();
    m_ob.letzteNr = nr;
    m_ob.ZeileWiederfinden();
    m_ob.ListenAktualisieren();
}

void Umsatzzeilen::aenderungUebernehmen(int nr, const Buchung& b)
{
    if (b.bnr == -1)
        return;
    QString sql = QStringLiteral("update BAUSZUG940 set BNR = :BNR, TEXT = :T, BELNR = :BEL, MWST = :M");
    SqlParams p{{QStringLiteral("BNR"), b.bnr},
                {QStringLiteral("T"), b.text.trimmed().left(70)},
                {QStringLiteral("BEL"), b.belNr},
                {QStringLiteral("M"), b.mwst},
                {QStringLiteral("NR"), nr}};
    if (b.knr > 0) {
        sql += QStringLiteral(", KNRSTR = :KS");
        p.insert(QStringLiteral("KS"), TVarsRoutines::KNRToStr(b.knr));
    }
    if (b.onr > 0) {
        sql += QStringLiteral(", ONR = :O");
        p.insert(QStringLiteral("O"), b.onr);
    }
    Database& db = m_ob.database();
    UnitOfWork uow(db);
    db.execute(sql + QStringLiteral(" where NR = :NR"), p);
    uow.commit();
    if (m_ob.bearbeitet().isOpen())
        m_ob.bearbeitet().refresh();
}

// ---- Deleting -------------------------------------------------------------------------

QString Umsatzzeilen::loeschFrage() const
{
    const Dataset& u = m_ob.umsaetze();
    if (!umsatzZeileDa(u))
        return {};
    return QStringLiteral("Wollen Sie den noch nicht gebuchten Umsatz\r\r") + betragText(u.value(QStringLiteral("BETRAG")).toDouble())
           + QStringLiteral("\r\r") + u.value(QStringLiteral("VZWECK1")).toString() + QStringLiteral("\r\rwirklich löschen?");
}

bool Umsatzzeilen::loeschen()
{
    Dataset& u = m_ob.umsaetze();
    if (!umsatzZeileDa(u))
        return false;
    const int nr = u.value(QStringLiteral("NR")).toInt();
    Database& db = m_ob.database();
    UnitOfWork uow(db);
    // Only a line still unbooked: the list may be older than the row.
    const int n = db.execute(QStringLiteral("delete from BAUSZUG940 where NR = :NR and GEBUCHT = 'N'"), {{QStringLiteral("NR"), nr}});
    uow.commit();
    u.refresh();
    return n > 0;
}

// ---- Printing -------------------------------------------------------------------------

double Umsatzzeilen::druckSumme() const
{
    const Dataset& b = m_ob.bearbeitet();
    double s = 0.0;
    for (int r = 0; b.isOpen() && r < b.recordCount(); ++r)
        s += umsatzMitVorzeichen(b, r);
    return Money::Round2(s);
}

QString Umsatzzeilen::druckSummeText() const
{
    return betragText(druckSumme());
}

std::shared_ptr<report::ReportRows> Umsatzzeilen::druckZeilen() const
{
    const QStringList felder{QStringLiteral("STATUS"), QStringLiteral("DATUM"), QStringLiteral("ONR"), QStringLiteral("KNRSTR"),
                             QStringLiteral("BETRAG"), QStringLiteral("SH"),    QStringLiteral("MWST"), QStringLiteral("BELNR"),
                             QStringLiteral("UMSINFO"), QStringLiteral("TEXT"), QStringLiteral("NAMEKUNDE"), QStringLiteral("VZWECK1")};
    auto zeilen = std::make_shared<report::ReportRows>(felder);
    Dataset& b = m_ob.bearbeitet();
    if (!b.isOpen())
        return zeilen;
    b.fetchAll();
    for (int r = 0; r < b.recordCount(); ++r) {
        QVariantList z;
        for (const QString& f : felder)
            z << b.value(r, f);
        zeilen->append(z);
    }
    return zeilen;
}

// ---- Learning from the booking dialog -------------------------------------------------

void Umsatzzeilen::lernKontoSetzen(int nr, int onr, int knr, const QString& knrstr, const QString& kbez)
{
    Database& db = m_ob.database();
    UnitOfWork uow(db);
    db.execute(QStringLiteral("update BAUSZUG940 set ONR = :O, KNR = :K, KNRSTR = :KS, KBEZ = :KB where NR = :NR"),
               {{QStringLiteral("O"), onr},
                {QStringLiteral("K"), knr},
                {QStringLiteral("KS"), knrstr.left(8)},
                {QStringLiteral("KB"), kbez.trimmed().left(40)},
                {QStringLiteral("NR"), nr}});
    uow.commit();
    Dataset& u = m_ob.umsaetze();
    if (u.isOpen())
        u.refresh();
}

}
