#include "accounting/KontenListe.h"
#include "accounting/Anfangsbestand.h"
#include "accounting/KontoAuswahl.h"
#include "core/DisplayFormat.h"
#include "core/TVars.h"
#include "core/datamod/TDM_2.h"
#include "core/db/Dataset.h"

namespace domv {

namespace {
const QString kKonten = QStringLiteral("KONTEN");
const QString kStammKto = QStringLiteral("STAMMKTO");
}

KontenListe::KontenListe(TDM_2& dm2)
    : m_dm2(dm2)
{
    Dataset& ds = konten();
    ds.setTextHandler(QStringLiteral("KBRUTTOWJ"), [this](Dataset&, int row, const QVariant&) { return saldoText(row); });
    // Creditor accounts made from contacts carry no number text.
    ds.setTextHandler(QStringLiteral("KNRSTR"), [](Dataset& d, int row, const QVariant& v) {
        const QString s = TDM_2::KontoNrText(v);
        return s.isEmpty() ? TDM_2::KontoNrText(TVars::KNRToStr(d.value(row, QStringLiteral("KNR")).toInt())) : s;
    });
    ds.setCaption(QStringLiteral("KBEZ"), QStringLiteral("Bezeichnung"));
    ds.setCaption(QStringLiteral("KBRUTTOWJ"), QStringLiteral("Saldo"));
}

KontenListe::~KontenListe()
{
    // The dataset outlives the list: its balance column falls back to the stored value.
    konten().setTextHandler(QStringLiteral("KBRUTTOWJ"), [](Dataset&, int, const QVariant& v) {
        return v.isNull() ? QString() : formatFloat(QStringLiteral("#,##0.00 "), v.toDouble()) + (Vars ? Vars->Geldsymbol : QString());
    });
}

Dataset& KontenListe::konten()
{
    return m_dm2.KontenIBDataSet;
}

Database& KontenListe::database()
{
    return konten().database();
}

QString KontenListe::statement(const KontenFilter& f)
{
    QString sql = f.stammKto ? QStringLiteral("select K.* from STAMMKTO K") : QStringLiteral("select K.* from KONTEN K");
    sql += QStringLiteral("\nwhere (K.ONR=:IONR or K.ONR=0) and (K.SEV<>1 or K.SEV IS NULL)");
    if (f.seite == 0)
        sql += QStringLiteral("\nand (K.KBEW='J' or K.KBEW IS NULL)");
    else if (f.seite == 1)
        sql += QStringLiteral("\nand (K.KBEW='N' or K.KBEW IS NULL)");
    if (!f.baum) {
        const QString c = KontoAuswahl::listenBedingung(f.art);
        if (!c.isEmpty())
            sql += u'\n' + c;
    } else if (KontoAuswahl::auswahlKnoten(f.knoten) == KontoAuswahl::kKnotenEinnahmen) {
        sql += QStringLiteral("\nand (((KKLASSE>=:KLVON and KKLASSE<=:KLBIS) or (KKLASSE>=110 and KKLASSE<=170)) "
                              "and KNR<>60190)");
    } else {
        sql += QStringLiteral("\nand (KKLASSE>=:KLVON and KKLASSE<=:KLBIS)");
    }
    if (!f.suche.isEmpty())
        sql += QStringLiteral("\nand (K.KNRSTR containing :SUCHE or K.KBEZ containing :SUCHE)");
    if (!f.stammKto)
        sql += f.nurInaktive ? QStringLiteral("\nand K.INAKTIV='J'")
                             : QStringLiteral("\nand (K.INAKTIV<>'J' or K.INAKTIV IS NULL)");
    // Personal accounts: current ones end in 00, former ones do not.
    if (f.personen == 1)
        sql += QStringLiteral("\nand (K.KNR<=100000 or mod(K.KNR, 100)=0)");
    else if (f.personen == 2)
        sql += QStringLiteral("\nand (K.KNR<=100000 or mod(K.KNR, 100)<>0)");
    if (f.nurObjektLieferanten)
        sql += QStringLiteral("\nand (K.KKLASSE<>71 or K.KKLASSE IS NULL or exists "
                              "(select 1 from LIEFONRKNR L where L.ONR=:IONR and L.LIEFKNR=K.KNR))");
    sql += QStringLiteral("\norder by K.KNR,K.ONR");
    return sql;
}

SqlParams KontenListe::parameter(const KontenFilter& f)
{
    SqlParams p{{QStringLiteral("IONR"), f.onr}};
    if (f.baum) {
        const int n = KontoAuswahl::auswahlKnoten(f.knoten);
        p.insert(QStringLiteral("KLVON"), KontoAuswahl::knoten()[size_t(n)].klasseVon);
        p.insert(QStringLiteral("KLBIS"), KontoAuswahl::knoten()[size_t(n)].klasseBis);
    }
    if (!f.suche.isEmpty())
        p.insert(QStringLiteral("SUCHE"), f.suche.toUpper());
    return p;
}

void KontenListe::laden(const KontenFilter& f)
{
    Dataset& ds = konten();
    ds.close();
    ds.setTable(f.stammKto ? kStammKto : kKonten, {QStringLiteral("ONR"), QStringLiteral("KNR")});
    ds.setSelectSql(statement(f));
    ds.clearParams();
    const SqlParams p = parameter(f);
    for (auto it = p.cbegin(); it != p.cend(); ++it)
        ds.setParam(it.key(), it.value());
    if (m_mitAnfangsbestand && !f.stammKto)
        anfangsbestaendeLaden(f.onr);
    if (Vars) {
        Vars->PersonenFilter = f.personen;
        Vars->NurObjektLieferanten = f.nurObjektLieferanten;
    }
    ds.open();
}

bool KontenListe::aufKontenZurueck()
{
    hausVergessen();
    Dataset& ds = konten();
    try {
        ds.close();
        ds.setTable(kKonten, {QStringLiteral("ONR"), QStringLiteral("KNR")});
    } catch (const std::exception&) {
        return false;
    }
    return ds.table() == kKonten;
}

bool KontenListe::positionieren(int onr, int knr)
{
    Dataset& ds = konten();
    for (int r = 0; r < ds.recordCount(); ++r)
        if (ds.value(r, QStringLiteral("ONR")).toInt() == onr && ds.value(r, QStringLiteral("KNR")).toInt() == knr) {
            ds.setCurrentRow(r);
            return true;
        }
    if (!ds.isEmpty())
        ds.first();
    return false;
}

void KontenListe::hausLaden(int onr)
{
    Database& db = database();
    QStringList& liste = m_dm2.BankInfoListe;
    liste.clear();
    m_bankStand.clear();
    {
        Query q(db, QStringLiteral("select konten.knr, banken.kurzbez, banken.konto, banken.blz, banken.nr, banken.kstand "
                                   "from konten,banken where konten.onr=:IONR and konten.banknr=banken.nr"));
        q.bind(QStringLiteral("IONR"), onr);
        q.exec();
        while (q.next()) {
            QString text = q.value(0).toString() + u' ' + q.value(1).toString().trimmed();
            if (!q.value(2).toString().trimmed().isEmpty())
                text += QStringLiteral(", Kto.-Nr. ") + q.value(2).toString().trimmed();
            liste << text;
            m_bankStand.insert(q.value(4).toInt(), q.value(5).toDouble());
        }
    }
    {
        Query q(db, QStringLiteral("select konten.knr, rueckbkt.bez, rueckbkt.konto, rueckbkt.blz from konten,rueckbkt "
                                   "where konten.onr=:IONR and (konten.rlpos=rueckbkt.rueckpos and konten.knr=rueckbkt.knr)"));
        q.bind(QStringLiteral("IONR"), onr);
        q.exec();
        while (q.next()) {
            QString text = q.value(0).toString() + u' ' + q.value(1).toString().trimmed();
            if (!q.value(2).toString().trimmed().isEmpty())
                text += QStringLiteral(", Kto. ") + q.value(2).toString().trimmed();
            if (!q.value(3).toString().trimmed().isEmpty())
                text += QStringLiteral(" BLZ ") + q.value(3).toString().trimmed();
            liste << text;
        }
    }
    m_haus = onr;
}

void KontenListe::saldenBerechnen()
{
    const QDate bis(9000, 1, 1);
    m_saldo98000 = m_dm2.GetKontoSaldoAlt(0, 98000, bis, false, false);
    m_saldo99990 = m_dm2.GetKontoSaldoAlt(0, 99990, bis, false, false);
}

QString KontenListe::hausBeschriftung(Database& db, int onr)
{
    Query q(db, QStringLiteral("select onr, obez, ostrasse from objekte where onr=:onr"));
    q.bind(QStringLiteral("onr"), onr);
    q.exec();
    QString text = QStringLiteral("Konten Haus ") + QString::number(onr);
    if (q.next())
        text += QStringLiteral(", ") + q.value(1).toString().trimmed() + u' ' + q.value(2).toString().trimmed();
    return text;
}

void KontenListe::anfangsbestaendeLaden(int onr)
{
    m_anfangsbestand.clear();
    Query q(database(), QStringLiteral("select KSOLL, KHABEN, BETRAG from BUCHUNG where "
                                       "(ONRSOLL=:ONR and ONRHABEN=0 and KHABEN=98000) or "
                                       "(ONRHABEN=:ONR and ONRSOLL=0 and KSOLL=98000) order by BNR"));
    q.bind(QStringLiteral("ONR"), onr);
    q.exec();
    while (q.next()) {
        const bool imHaben = q.value(0).toInt() == 98000;
        const int knr = imHaben ? q.value(1).toInt() : q.value(0).toInt();
        if (!m_anfangsbestand.contains(knr)) // the first one counts, as in the dialog
            m_anfangsbestand.insert(knr, Anfangsbestand::angezeigt(q.value(2).toDouble(), 0, imHaben));
    }
}

QString KontenListe::geldText(double betrag) const
{
    return formatFloat(QStringLiteral("#,##0.00 "), betrag) + (Vars ? Vars->Geldsymbol : QString());
}

QString KontenListe::saldoText(int row) const
{
    const Dataset& ds = m_dm2.KontenIBDataSet;
    const int knr = ds.value(row, QStringLiteral("KNR")).toInt();
    const int klasse = ds.value(row, QStringLiteral("KKLASSE")).toInt();
    if (m_mitAnfangsbestand) {
        const double v = m_anfangsbestand.value(knr, 0.0);
        return geldText(klasse == 27 ? -v + 0.0 : v);
    }
    if (klasse == 20)
        return geldText(m_bankStand.value(ds.value(row, QStringLiteral("BANKNR")).toInt(), 0.0));
    if (knr == 98000 && ds.value(row, QStringLiteral("ONR")).toInt() == 0)
        return geldText(m_saldo98000);
    if (knr == 99990 && ds.value(row, QStringLiteral("ONR")).toInt() == 0)
        return geldText(m_saldo99990);
    const QVariant v = ds.value(row, QStringLiteral("KBRUTTOWJ"));
    return v.isNull() ? QString() : geldText(v.toDouble());
}

report::ReportRows KontenListe::berichtZeilen() const
{
    Dataset& ds = m_dm2.KontenIBDataSet;
    report::ReportRows rows({QStringLiteral("KONTO"), QStringLiteral("BEZEICHNUNG"), QStringLiteral("ART"),
                             QStringLiteral("INFO"), QStringLiteral("SALDO"), QStringLiteral("KNR"),
                             QStringLiteral("KKLASSE")});
    for (int r = 0; r < ds.recordCount(); ++r)
        rows.append({ds.text(r, QStringLiteral("KNRSTR")), ds.value(r, QStringLiteral("KBEZ")),
                     ds.text(r, QStringLiteral("KKLASSE")), ds.text(r, QStringLiteral("KUSCHLNR1")), saldoText(r),
                     ds.value(r, QStringLiteral("KNR")), ds.value(r, QStringLiteral("KKLASSE"))});
    return rows;
}

}
