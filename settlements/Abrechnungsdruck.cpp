#include "settlements/Abrechnungsdruck.h"
#include "core/DisplayFormat.h"
#include "core/Money.h"
#include "core/db/Database.h"
#include "core/report/Report.h"
#include "core/report/ReportData.h"
#include "settlements/Guthabenregel.h"

#include <algorithm>
#include <optional>
#include <cmath>

namespace domv {

namespace {

// Rows of one person, read again only when the person changes.
class Personenquelle : public report::ReportDataSource {
public:
    QStringList fieldNames() const override { return m_rows.fieldNames(); }
    int rowCount() const override { return m_rows.rowCount(); }
    QVariant value(int row, const QString& field) const override { return m_rows.value(row, field); }

    bool geladenFuer(int onr, int knr) const { return m_onr == onr && m_knr == knr; }
    void setzen(int onr, int knr, report::ReportRows rows)
    {
        m_onr = onr;
        m_knr = knr;
        m_rows = std::move(rows);
    }

private:
    report::ReportRows m_rows;
    int m_onr = -1, m_knr = -1;
};

// Runs once per settlement of a run (its details, its administrator, its row):
// the statement stays prepared with the connection.
report::ReportRows lesen(Database& db, const QString& sql, const SqlParams& params)
{
    Query& q = db.prepared(sql);
    q.bind(params);
    q.exec();
    report::ReportRows rows = report::ReportRows::fromQuery(q);
    q.close();
    return rows;
}

void setzeText(report::Report& r, const char* name, const QString& text)
{
    if (report::ReportElement* e = r.layout().element(QLatin1String(name)))
        e->text = text;
}

void setzeSichtbar(report::Report& r, const char* name, bool sichtbar)
{
    if (report::ReportElement* e = r.layout().element(QLatin1String(name)))
        e->visible = sichtbar;
}

// "Gesamtkosten Mietshaus:"; a house without its kind gives "Gesamtkosten:".
QString mitObjektArt(const QString& text, const QString& objektArt)
{
    return objektArt.trimmed().isEmpty() ? text + u':' : text + u' ' + objektArt.trimmed() + u':';
}

} // namespace

// The bank table of the house for one period, shared by the settlements of a run.
struct Bankstand {
    QDate von, bis;
    report::ReportRows rows;
};

struct Abrechnungsdruck::Zustand {
    Database& db;
    Optionen o;
    bool nurAbrNr1 = false;
    int ladungen = 0;
    std::shared_ptr<std::optional<Bankstand>> banken; // set for the single settlements of a run
    Zustand(Database& d, Optionen opt)
        : db(d)
        , o(std::move(opt))
    {
    }
};

// What one report run keeps between its bands.
// The certificate lines of a person by the rule of the certificate being printed.
static QString hdDetailSql(int regel)
{
    static const QString basis = QStringLiteral(
        "select hddetail.* from hddetail, eigentuemer where eigentuemer.onr=hddetail.onr and eigentuemer.knr=hddetail.knr "
        "and hddetail.onr=:IONR and hddetail.knr=:KNR");
    static const QString eigen = QStringLiteral("((hddetail.KBEW='N' and eigentuemer.eigennutzer='N') or (eigentuemer.eigennutzer='J'))");
    switch (regel) {
    case 2: return basis + QStringLiteral(" and not ") + eigen + QStringLiteral(" order by hddetail.art, hddetail.uschl_bez");
    case 3: return basis + QStringLiteral(" and ") + eigen + QStringLiteral(" order by hddetail.art, hddetail.uschl_bez");
    default: return QStringLiteral("select * from HDDETAIL where ONR=:IONR and KNR=:KNR order by ART, USCHL_BEZ");
    }
}

struct Laufzustand {
    std::shared_ptr<Abrechnungsdruck::Zustand> z;
    report::ReportRows master;
    report::ReportRows banken;
    Personenquelle detail;
    Personenquelle verwalter;
    int seitenKnr = -1;
    int seite = 0;
    int detailKnr = -1;
    double sumAnteil = 0.0;
    QString hgvzCaption, hgAltCaption;

    QVariant m(report::Report& r, const QString& feld) const
    {
        const int row = std::max(r.currentRow(), 0);
        return row < master.rowCount() ? master.value(row, feld) : QVariant();
    }
    QString geld(double v) const { return formatFloat(QStringLiteral("#,##0.00"), v) + QStringLiteral(" ") + z->o.geldsymbol; }
    bool einzelgruppe() const
    {
        const auto& o = z->o;
        return (o.art == 3 || o.art == 4) && o.objektArt == 1 && z->nurAbrNr1;
    }
    // The cost detail and the administrator block of the person of the current row.
    void personLaden(report::Report& r)
    {
        const int onr = m(r, QStringLiteral("ONR")).toInt();
        const int knr = m(r, QStringLiteral("KNR")).toInt();
        if (!master.rowCount() || detail.geladenFuer(onr, knr))
            return;
        const SqlParams p{{QStringLiteral("IONR"), onr}, {QStringLiteral("KNR"), knr}};
        const QString order = z->o.umlageKontenZuerst ? QStringLiteral(" order by ONR,KNR,EAR,ABRNR desc,KANRS")
                                                      : QStringLiteral(" order by ONR,KNR,EAR,ABRNR,KANRS");
        detail.setzen(onr, knr, lesen(z->db, z->o.hdRegel ? hdDetailSql(z->o.hdRegel) : QStringLiteral("select * from NKDETAIL where ONR=:IONR and KNR=:KNR") + order, p));
        ++z->ladungen;
        const auto& o = z->o;
        const bool eigentuemer = o.imAuftragEig && (o.art == 1 || (o.art == 2 && knr < 200000));
        SqlParams vp{{QStringLiteral("ONR"), onr}};
        if (eigentuemer)
            vp.insert(QStringLiteral("ENR"), m(r, QStringLiteral("ENR")));
        verwalter.setzen(onr, knr, lesen(z->db, Abrechnungsdruck::verwalterSql(eigentuemer, o.land == 3 || o.sepa), vp));
    }
};

Abrechnungsdruck::Abrechnungsdruck(Database& db, Optionen o)
    : m_z(std::make_shared<Zustand>(db, std::move(o)))
{
    m_z->nurAbrNr1 = db.scalar(QStringLiteral("select count(*) from NKDETAIL where ONR=:IONR and ABRNR<>1"),
                               {{QStringLiteral("IONR"), m_z->o.onr}})
                         .toInt()
                     == 0;
}

Abrechnungsdruck::Abrechnungsdruck(std::shared_ptr<Zustand> z)
    : m_z(std::move(z))
{
}

Abrechnungsdruck::~Abrechnungsdruck() = default;

std::function<report::ReportDocument(int knr)> Abrechnungsdruck::einzeln(Database& db, Optionen basis, QByteArray layout,
                                                                         report::ReportTexts texts, report::ReportEnvironment env)
{
    struct Lauf {
        QByteArray text;
        std::optional<report::ReportLayout> layout;
        std::shared_ptr<Zustand> vorlage;
        report::ReportTexts texts;
        report::ReportEnvironment env;
    };
    auto lauf = std::make_shared<Lauf>();
    lauf->text = std::move(layout);
    lauf->texts = std::move(texts);
    lauf->env = std::move(env);
    basis.knr = 0;
    // Read at the first settlement, so that a fault shows as the fault of its output.
    return [&db, basis, lauf](int knr) {
        if (!lauf->layout)
            lauf->layout = report::ReportLayout::fromJson(lauf->text);
        if (!lauf->vorlage) {
            lauf->vorlage = Abrechnungsdruck(db, basis).m_z;
            lauf->vorlage->banken = std::make_shared<std::optional<Bankstand>>();
        }
        auto z = std::make_shared<Zustand>(*lauf->vorlage);
        z->o.knr = knr;
        z->ladungen = 0;
        return report::prepareReport(*lauf->layout, Abrechnungsdruck(std::move(z)).binder(), lauf->texts, lauf->env);
    };
}

int Abrechnungsdruck::detailLadungen() const { return m_z->ladungen; }

QStringList Abrechnungsdruck::gebauteTypen()
{
    return {QStringLiteral("TBewAbrPr"),   QStringLiteral("TEBGetrennt"), QStringLiteral("TEBGemeinsam"), QStringLiteral("TEigAbrPr"),
            QStringLiteral("TWiplNurEig"), QStringLiteral("TWiplEB"),     QStringLiteral("TEigWiplPr")};
}

QString Abrechnungsdruck::intervallWort(int monate)
{
    switch (monate) {
    case 1: return QStringLiteral("monatliche");
    case 2: return QStringLiteral("zweimonatliche");
    case 3: return QStringLiteral("vierteljährliche");
    case 6: return QStringLiteral("halbjährliche");
    case 12: return QStringLiteral("jährliche");
    default: return {};
    }
}

QString Abrechnungsdruck::rhythmusWort(int monate)
{
    switch (monate) {
    case 1: return QStringLiteral("mtl.");
    case 2: return QStringLiteral("zweimtl.");
    default: return intervallWort(monate);
    }
}

QString Abrechnungsdruck::intervallAdverb(int monate)
{
    const QString w = intervallWort(monate);
    return w.isEmpty() ? w : w.chopped(1);
}

int Abrechnungsdruck::monate(const QDate& von, const QDate& bis)
{
    return (bis.year() - von.year()) * 12 + bis.month() - von.month() + 1;
}

QString Abrechnungsdruck::verwalterSql(bool eigentuemer, bool sepaOderSchweiz)
{
    if (!eigentuemer)
        return QStringLiteral("select VERWALTER.* from OBJEKTE, VERWALTER where OBJEKTE.ONR=:ONR and VERWALTER.NR=OBJEKTE.VERWNR");
    auto t = [](const char* spalte) { return QStringLiteral("coalesce(trim(%1), '')").arg(QLatin1String(spalte)); };
    const QString name = QStringLiteral("trim(%1 || ' ' || %2 || ' ' || %3 || ' ' || %4)").arg(t("EVNAME"), t("ENAME"), t("EVNAME2"), t("ENAME2"));
    const QString bank = sepaOderSchweiz
                             ? QStringLiteral("%1 || ', IBAN ' || %2 || ', BIC ' || %3 || ' ' || %4").arg(t("EBANK"), t("EIBAN"), t("EBIC"), t("EKONTOINH"))
                             : QStringLiteral("%1 || ', Konto ' || %2 || ', BLZ ' || %3 || ' ' || %4").arg(t("EBANK"), t("EKONTO"), t("EBLZ"), t("EKONTOINH"));
    return QStringLiteral("select %1 as VERW_NAME, EZUSATZ as VERW_ZUSATZ, ESTR as VERW_STRASSE, EPLZORT as VERW_PLZ_ORT, "
                          "ETEL1 as VERW_TEL, EFAX as VERW_FAX, %2 as VERW_BANK, EEMAIL as VERWMAIL, INTERNET as VERWWWW, VERWALTER.* "
                          "from EIGENTUEMER, EIGADR, OBJEKTE, VERWALTER where EIGENTUEMER.ONR=:ONR and EIGENTUEMER.ENR=:ENR "
                          "and EIGENTUEMER.EIGNR=EIGADR.EIGNR and OBJEKTE.ONR=:ONR and VERWALTER.NR=OBJEKTE.VERWNR")
        .arg(name, bank);
}

report::ReportBinder Abrechnungsdruck::binder() const
{
    std::shared_ptr<Zustand> z = m_z;
    return [z](report::Report& r) {
        auto l = std::make_shared<Laufzustand>();
        l->z = z;
        const Optionen& o = z->o;
        const QString seite = o.seite == Optionen::Seite::Eigentuemer ? QStringLiteral(" and KNR>200000")
                              : o.seite == Optionen::Seite::Bewohner  ? QStringLiteral(" and KNR<200000")
                                                                      : QString();
        const QString konto = o.knr > 0 ? QStringLiteral(" and KNR=:IKNR") : QString();
        l->master = lesen(z->db, QStringLiteral("select * from NKMASTER where ONR=:IONR") + seite + konto + QStringLiteral(" order by KNR"),
                          o.knr > 0 ? SqlParams{{QStringLiteral("IONR"), o.onr}, {QStringLiteral("IKNR"), o.knr}}
                                    : SqlParams{{QStringLiteral("IONR"), o.onr}});
        r.setDataSource(QStringLiteral("NKMASTER"), &l->master);
        r.setDataSource(QStringLiteral("NKDETAIL"), &l->detail);
        r.setDataSource(QStringLiteral("Verwalter"), &l->verwalter);
        if (o.art == 3 && l->master.rowCount() > 0) {
            const QDate von = l->master.value(0, QStringLiteral("ABRVON")).toDate();
            const QDate bis = l->master.value(0, QStringLiteral("ABRBIS")).toDate();
            if (z->banken && z->banken->has_value() && (*z->banken)->von == von && (*z->banken)->bis == bis) {
                l->banken = (*z->banken)->rows;
            } else {
                l->banken = bankSalden(z->db, o.onr, von, bis, o.sepa);
                if (z->banken)
                    *z->banken = Bankstand{von, bis, l->banken};
            }
            r.setDataSource(QStringLiteral("BANKEN"), &l->banken);
        }

        // Components set after loading.
        const QString wort = intervallWort(o.zahlweiseMonate);
        l->hgvzCaption = QStringLiteral("Ihre neue ") + wort
                         + (o.nichtRunden ? QStringLiteral(" Hausgeldvorauszahlung:") : QStringLiteral(" Hausgeldvorauszahlung (gerundet):"));
        l->hgAltCaption = QStringLiteral("Ihre alte ") + wort + QStringLiteral(" Hausgeldvorauszahlung (gerundet):");
        setzeText(r, "MIETEIG", o.hdFuerBewohner ? QStringLiteral("Anteil Mieter") : QStringLiteral("Anteil Eigentümer"));
        setzeText(r, "HGVZLabel", l->hgvzCaption);
        setzeText(r, "lblHGAlt", l->hgAltCaption);
        if (o.art > 3)
            setzeText(r, "WIPL_TITEL", QStringLiteral("Wirtschaftsplan"));
        setzeText(r, "BKHKTEXT", o.kostenArt == 3   ? QStringLiteral("Betriebskostenabrechnung mit Heizkosten")
                                 : o.kostenArt == 1 ? QStringLiteral("Betriebskostenabrechnung")
                                                    : QStringLiteral("Heizkostenabrechnung"));
        const bool gesamtDrucken = !o.nullwerteUnterdruecken || o.gesamtsummeHaus;
        setzeText(r, "GESKLABEL", !gesamtDrucken ? QString()
                                  : (o.land == 1 && o.art >= 4)
                                      ? QStringLiteral("Gesamtausgaben ") + o.objektArtText + QStringLiteral(" - sonstige Einnahmen + Zuführungen Rücklagen: ")
                                      : mitObjektArt(QStringLiteral("Gesamtkosten"), o.objektArtText));
        for (const char* n : {"GESKFELD", "lblGeskosten", "GesKExpr", "GK1", "GK2", "BK1", "BK2", "HK1", "HK2"})
            setzeSichtbar(r, n, gesamtDrucken);
        if (report::ReportElement* e = r.layout().element(QStringLiteral("expEinnahme"))) {
            const QDate von = l->m(r, QStringLiteral("ABRVON")).toDate(), bis = l->m(r, QStringLiteral("ABRBIS")).toDate();
            e->expression = QStringLiteral("((NKMASTER.HGNEUVZ)/%1)*%2").arg(std::max(o.zahlweiseMonate, 1)).arg(von.isValid() && bis.isValid() ? monate(von, bis) : 12);
        }
        if (o.kostenArt == 1)
            for (const char* n : {"HK1", "HK2", "HK3", "HK4", "HKVZLabel", "HKVZLabel2"})
                setzeSichtbar(r, n, false);
        if (o.kostenArt == 2)
            for (const char* n : {"BK1", "BK2", "BK3", "BK4", "BKVZLabel", "BKVZLabel2"})
                setzeSichtbar(r, n, false);
        for (const char* n : {"NKBAND2", "HGBAND2"})
            if (report::ReportBand* b = r.layout().band(QLatin1String(n)))
                b->printIfEmpty = true;
        setzeSichtbar(r, "dbHGAlt", o.widatenAlt);
        setzeSichtbar(r, "lblHGAlt", o.widatenAlt);
        const QString maske = o.nachkommastellen == 2 ? QStringLiteral("#,##0.00")
                              : o.nachkommastellen == 3 ? QStringLiteral("#,##0.000")
                                                        : QStringLiteral("#,##0.0000");
        for (const char* n : {"dbVerbrauch", "dbSAnteil"})
            if (report::ReportElement* e = r.layout().element(QLatin1String(n)))
                e->format = maske;
        if (o.art == 4 || o.art == 5) {
            if (report::ReportBand* b = r.layout().band(QStringLiteral("HGBAND6")))
                b->visible = o.wiplSpitze;
            if (o.wiplSpitze) {
                setzeText(r, "HGVZLabel2", QStringLiteral("Neues Hausgeld ") + intervallAdverb(o.zahlweiseMonate));
                setzeText(r, "lblHGAlt2", QStringLiteral("Bisheriges Hausgeld ") + intervallAdverb(o.zahlweiseMonate));
            }
        }

        // The result's caption by the rule the closing texts follow; the amount
        // without its sign, since the caption says which way it goes.
        for (auto& b : r.layout().bands) {
            if (!b.element(QStringLiteral("lblErgebnis")))
                continue;
            if (report::ReportElement* betrag = b.element(QStringLiteral("dbGesErg")))
                if (!betrag->format.isEmpty() && !betrag->format.contains(u';'))
                    betrag->format += u';' + betrag->format;
            r.onBeforePrint(b.name, [l](report::BandPrint& bp) {
                if (report::ReportElement* e = bp.band.element(QStringLiteral("lblErgebnis"))) {
                    e->type = report::ElementType::Label;
                    e->text = Guthabenregel::ueberschrift(l->m(bp.report, QStringLiteral("GESERG")).toDouble());
                }
            });
        }

        // The person's data at the first page of the person; the first band of each
        // person reads them too, so a person that starts mid-page is served as well.
        r.onStartPage([l, &r](int) { l->personLaden(r); });
        auto person = [l](report::BandPrint& bp) { l->personLaden(bp.report); };
        for (const auto& b : r.layout().bands)
            if (b.type == report::BandType::Detail || b.type == report::BandType::GroupHeader)
                r.onBeforePrint(b.name, person);

        // Page header of a person: from the second page of each person on.
        auto kopf = [l](report::BandPrint& bp) {
            const int knr = l->m(bp.report, QStringLiteral("KNR")).toInt();
            if (knr == l->seitenKnr) {
                ++l->seite;
                if (report::ReportElement* e = bp.band.element(QStringLiteral("SEITE")))
                    e->text = QStringLiteral("- Seite %1 -").arg(l->seite);
                return;
            }
            l->seitenKnr = knr;
            l->seite = 1;
            bp.print = false;
        };
        r.onBeforePrint(QStringLiteral("NKBAND3"), kopf);
        r.onBeforePrint(QStringLiteral("HGBAND3"), kopf);

        r.onBeforePrint(QStringLiteral("NKBAND4"), [l](report::BandPrint& bp) {
            report::ReportElement* e = bp.band.element(QStringLiteral("GESKLABEL"));
            if (l->z->o.land != 2 || !e || e->text.isEmpty())
                return;
            e->text = mitObjektArt(l->m(bp.report, QStringLiteral("NKANTUST")).toDouble() != 0 ? QStringLiteral("Netto-Gesamtkosten") : QStringLiteral("Gesamtkosten"),
                                   l->z->o.objektArtText);
        });

        r.onBeforePrint(QStringLiteral("NKBAND5"), [l](report::BandPrint& bp) {
            const Optionen& o = l->z->o;
            const bool ust = l->m(bp.report, QStringLiteral("NKANTUST")).toDouble() != 0;
            auto caption = [&](const char* label, bool aus, const QString& art, const char* vz, const char* vzUst, double atRate) {
                report::ReportElement* e = bp.band.element(QLatin1String(label));
                if (!e)
                    return;
                e->visible = !aus;
                if (aus)
                    return;
                const QString anfang = (o.istVZ ? QStringLiteral("Ihre ") : QStringLiteral("Geforderte ")) + art + QStringLiteral("-Vorauszahlungen ");
                if (!ust) {
                    e->text = anfang + QStringLiteral("für den Abrechnungszeitraum:");
                    return;
                }
                const double betrag = l->m(bp.report, QLatin1String(vz)).toDouble();
                const double betragUst = l->m(bp.report, QLatin1String(vzUst)).toDouble();
                if (o.land == 2) {
                    const double netto = betrag / (1 + atRate);
                    e->text = anfang + QStringLiteral("(Netto = ") + l->geld(netto) + QStringLiteral(", ")
                              + formatFloat(QStringLiteral("#,##0.0"), atRate * 100) + QStringLiteral("% Ust. = ") + l->geld(betrag - netto) + QStringLiteral(")");
                } else {
                    e->text = anfang + QStringLiteral("(Netto ") + l->geld(Money::Round2(betrag - betragUst)) + QStringLiteral(", ")
                              + formatFloat(QStringLiteral("#,##0.0"), l->m(bp.report, QStringLiteral("MWSTAUS")).toDouble()) + QStringLiteral("% Ust. ")
                              + l->geld(std::abs(betragUst)) + QStringLiteral(")");
                }
            };
            caption("BKVZLabel", o.kostenArt == 2, QStringLiteral("Betriebskosten"), "BKVZ", "BKVZUST", o.atUstBK);
            caption("HKVZLabel", o.kostenArt == 1, QStringLiteral("Heizkosten"), "HKVZ", "HKVZUST", o.atUstHK);
        });

        r.onBeforePrint(QStringLiteral("NKBAND7"), [l](report::BandPrint& bp) {
            bp.print = l->z->o.neueVZAusweisen && l->m(bp.report, QStringLiteral("ALT")).toString().trimmed() == QLatin1String("N");
        });

        auto bank = [l](report::BandPrint& bp) {
            report::ReportElement* e = bp.band.element(QStringLiteral("BankLabel"));
            if (!e)
                return;
            const Optionen& o = l->z->o;
            const int knr = l->m(bp.report, QStringLiteral("KNR")).toInt();
            if (o.imAuftragEig && knr < 200000)
                e->text = l->m(bp.report, QStringLiteral("VERW_BANK")).toString().trimmed();
            else
                e->text = knr < 200000 ? o.bankText1 : o.bankText2;
        };
        r.onBeforePrint(QStringLiteral("NKBAND8"), bank);
        r.onBeforePrint(QStringLiteral("HGBAND8"), bank);

        r.onBeforePrint(QStringLiteral("HGBAND1"), [l](report::BandPrint&) { l->sumAnteil = 0; });
        r.onBeforePrint(QStringLiteral("HGBANDBANKEN"), [l](report::BandPrint& bp) { bp.print = l->z->o.bankkontenAnzeigen; });
        r.onBeforePrint(QStringLiteral("HGBAND_BGHHEIZK"), [l](report::BandPrint& bp) {
            const Optionen& o = l->z->o;
            bp.print = o.bghSeite && o.bghAn && l->m(bp.report, QStringLiteral("ALT")).toString().trimmed() == QLatin1String("N");
            if (bp.print)
                if (report::ReportElement* e = bp.band.element(QStringLiteral("memBGHText")))
                    e->text = o.bghText.join(u'\n');
        });

        // House-money captions with VAT.
        auto hausgeld = [l](report::BandPrint& bp) {
            const double rate = l->m(bp.report, QStringLiteral("MWSTAUS")).toDouble() / 100;
            report::ReportElement* alt = bp.band.element(QStringLiteral("lblHGAlt"));
            report::ReportElement* e = bp.band.element(QStringLiteral("HGVZLabel"));
            // New house money comes from a budget plan, never from a settlement,
            // and a former owner pays none.
            const bool neuesHausgeld = !l->m(bp.report, QStringLiteral("HGNEUVZ")).isNull()
                                       && l->m(bp.report, QStringLiteral("ALT")).toString().trimmed() != QLatin1String("J");
            for (const char* n : {"HGVZLabel", "dbHGNeuVZ"})
                if (report::ReportElement* x = bp.band.element(QLatin1String(n)))
                    x->visible = neuesHausgeld;
            if (rate == 0) {
                // The captions of loading again, whatever the person before had.
                if (alt)
                    alt->text = l->hgAltCaption;
                if (e)
                    e->text = l->hgvzCaption;
                return;
            }
            const QString rhythmus = rhythmusWort(l->z->o.zahlweiseMonate);
            if (alt && l->z->o.altesHausgeld) {
                const double brutto = l->z->o.altesHausgeld(l->m(bp.report, QStringLiteral("ONR")).toInt(), l->m(bp.report, QStringLiteral("KNR")).toInt());
                const double hgAlt = l->m(bp.report, QStringLiteral("HGALT")).toDouble();
                const double netto = hgAlt - (brutto - brutto / (1 + rate));
                alt->text = QStringLiteral("Ihre alte gerundete ") + rhythmus + QStringLiteral(" Hausgeldzahlung (Netto: ") + l->geld(netto)
                            + QStringLiteral(" zzgl. Ust. ") + l->geld(hgAlt - netto) + QStringLiteral("):");
            } else if (alt) {
                alt->text = l->hgAltCaption;
            }
            if (!e)
                return;
            const QVariant anpassung = l->z->db.scalar(
                QStringLiteral("select BETRAG from NKANPASS where ART=18 and ONR=:IONR and KNR=:KNR"),
                {{QStringLiteral("IONR"), l->m(bp.report, QStringLiteral("ONR"))}, {QStringLiteral("KNR"), l->m(bp.report, QStringLiteral("KNR"))}});
            const double neu = l->m(bp.report, QStringLiteral("HGNEUVZ")).toDouble();
            // A settlement's new house money has no adjustment row: its VAT is that of the whole amount.
            const double betrag = anpassung.isValid() && !anpassung.isNull() ? anpassung.toDouble() : neu;
            const double netto = neu - (betrag - betrag / (1 + rate));
            e->text = QStringLiteral("Ihre neue ") + (l->z->o.nichtRunden ? QString() : QStringLiteral("gerundete ")) + rhythmus
                      + QStringLiteral(" Hausgeldzahlung (Netto: ") + l->geld(netto) + QStringLiteral(" zzgl. Ust. ") + l->geld(neu - netto) + QStringLiteral("):");
        };
        r.onBeforePrint(QStringLiteral("HGBAND4"), hausgeld);
        r.onBeforePrint(QStringLiteral("HGBAND5"), hausgeld);
        // An expense paid from the reserve is the owner's cost share and his share of
        // the withdrawal that pays it: the letter names the withdrawal when there is one.
        r.onBeforePrint(QStringLiteral("HGBANDRLENTN"), [l](report::BandPrint& bp) {
            bp.print = std::fabs(l->m(bp.report, QStringLiteral("ENTRL_ANTEIL")).toDouble()) >= 0.005;
        });

        // Cost lines of the detail: only the person's own rows of expense accounts.
        auto eigeneZeile = [l](report::BandPrint& bp) {
            return bp.report.value(QStringLiteral("ONR")) == l->m(bp.report, QStringLiteral("ONR"))
                   && bp.report.value(QStringLiteral("KNR")) == l->m(bp.report, QStringLiteral("KNR"));
        };
        r.onBeforePrint(QStringLiteral("HGBAND12"), [l, eigeneZeile](report::BandPrint& bp) {
            bp.print = eigeneZeile(bp) && !l->einzelgruppe() && bp.report.value(QStringLiteral("EAR")).toInt() == 1;
        });
        for (const char* n : {"HGBAND22", "HGBAND23"})
            r.onBeforePrint(QLatin1String(n), [eigeneZeile](report::BandPrint& bp) { bp.print = eigeneZeile(bp); });

        const bool nurEig = o.objektArt == 1;
        if (o.art == 3 || o.art == 5 || (o.art == 4 && nurEig))
            r.onAfterPrint(QStringLiteral("HGBAND2"), [l, &r](report::ReportBand&, bool gedruckt) {
                l->detailKnr = r.value(QStringLiteral("KNR")).toInt();
                if (gedruckt)
                    l->sumAnteil += r.value(QStringLiteral("KANTEIL")).toDouble();
            });
        if (o.art == 3 || o.art == 5)
            r.onBeforePrint(QStringLiteral("HGBAND9"), [l, eigeneZeile](report::BandPrint& bp) {
                const bool eigen = eigeneZeile(bp);
                if (eigen)
                    l->sumAnteil = 0;
                bp.print = eigen && !l->einzelgruppe() && bp.report.value(QStringLiteral("EAR")).toInt() == 1;
            });
        if (o.art == 3 || o.art == 5 || ((o.art == 3 || o.art == 4) && nurEig))
            r.onBeforePrint(QStringLiteral("HGBAND10"), [l](report::BandPrint& bp) {
                bp.print = l->m(bp.report, QStringLiteral("KNR")).toInt() == l->detailKnr && l->sumAnteil != 0 && !l->einzelgruppe();
                if (bp.print)
                    if (report::ReportElement* e = bp.band.element(QStringLiteral("SumAnteil")))
                        e->text = l->geld(l->sumAnteil);
            });
        if ((o.art == 3 || o.art == 4) && nurEig)
            r.onBeforePrint(QStringLiteral("BAND3"), [l, eigeneZeile](report::BandPrint& bp) {
                bp.print = eigeneZeile(bp) && !l->einzelgruppe() && bp.report.value(QStringLiteral("EAR")).toInt() == 1;
            });
    };
}

report::ReportRows Abrechnungsdruck::bankSalden(Database& db, int onr, const QDate& von, const QDate& bis, bool sepa)
{
    report::ReportRows rows({QStringLiteral("NR"), QStringLiteral("KURZBEZ"), QStringLiteral("BEZEICHNUNG"), QStringLiteral("BLZ"),
                             QStringLiteral("KONTO"), QStringLiteral("KSTANDALT"), QStringLiteral("KSTAND")});
    Query banken(db, QStringLiteral("select NR, KURZBEZ, BEZEICHNUNG, BLZ, KONTO, BIC, IBAN from BANKEN "
                                    "where NR in (select BANKNR from OBJBANKEN where ONR=:ONR) order by NR"));
    banken.bind(QStringLiteral("ONR"), onr);
    banken.exec();
    Query saldo(db, QStringLiteral("select SALDO from BANKSALDO_ALT(:IGKONTO, :DTBIS)"));
    auto stand = [&](int nr, const QDate& datum) {
        saldo.bind(QStringLiteral("IGKONTO"), nr);
        saldo.bind(QStringLiteral("DTBIS"), datum);
        saldo.exec();
        return saldo.next() ? saldo.value(0).toDouble() : 0.0;
    };
    while (banken.next()) {
        const int nr = banken.value(0).toInt();
        const double alt = stand(nr, von);
        const double neu = stand(nr, bis.addDays(1));
        if (alt == 0.0 && neu == 0.0)
            continue;
        rows.append({nr, banken.value(1), banken.value(2), sepa ? banken.value(5) : banken.value(3), sepa ? banken.value(6) : banken.value(4), alt, neu});
    }
    return rows;
}

}
