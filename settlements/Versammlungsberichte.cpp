#include "settlements/Versammlungsberichte.h"
#include "core/db/Database.h"
#include "core/report/Report.h"
#include "settlements/Beschluesse.h"

namespace domv::Versammlungsberichte {

namespace {
// The rows of an item select with NUMMER and BESCHREIBUNG added.
report::ReportRows themenZeilen(Query& q)
{
    QStringList felder;
    for (int i = 0; i < q.columnCount(); ++i)
        felder << q.columnName(i);
    const int text = int(felder.indexOf(QStringLiteral("TEXT")));
    const int htp = int(felder.indexOf(QStringLiteral("HTP")));
    const int utp = int(felder.indexOf(QStringLiteral("UTP")));
    report::ReportRows rows(felder + QStringList{QStringLiteral("NUMMER"), QStringLiteral("BESCHREIBUNG")});
    while (q.next()) {
        QVariantList z = q.row();
        const int u = z.value(utp).toInt();
        z << (u == 0 ? QStringLiteral("%1.").arg(z.value(htp).toInt()) : QStringLiteral("%1.%2").arg(z.value(htp).toInt()).arg(u));
        z << Beschluesse::klartext(z.value(text).toString()).trimmed();
        rows.append(std::move(z));
    }
    return rows;
}
}

report::ReportRows auswertung(Database& db, int onr, int vernr)
{
    Query q(db, QStringLiteral("select * from VERSAMMLUNG_ERG(:ONR, :VERNR)"));
    q.bind(QStringLiteral("ONR"), onr);
    q.bind(QStringLiteral("VERNR"), vernr);
    q.exec();
    return themenZeilen(q);
}

report::ReportRows tagesordnung(Database& db, int onr, int vernr, bool stimmzettel)
{
    // the ballot paper carries the house number instead of chair and keeper of the minutes
    Query q(db, stimmzettel ? QStringLiteral("select v.VERNR, v.VERART, v.OBEZ, v.OPLZORT, v.OSTR, v.VERSTR, v.VERBEZ, v.ONR, v.VERPLZORT, "
                                             "v.VERDAT, v.VERZEIT, t.HTP, t.UTP, t.KURZBEZ, t.ID, t.TEXT, t.ABSTIMMUNG from VERSAMMLUNG v "
                                             "join VERTHEMEN t on t.ONR = v.ONR and t.VERNR = v.VERNR "
                                             "where v.ONR = :ONR and v.VERNR = :VERNR order by t.HTP, t.UTP")
                            : QStringLiteral("select v.VERNR, v.VERART, v.OBEZ, v.OPLZORT, v.OSTR, v.VERSTR, v.VERBEZ, v.VLNAME, v.PFNAME, "
                                             "v.VERPLZORT, v.VERDAT, v.VERZEIT, t.HTP, t.UTP, t.KURZBEZ, t.ID, t.TEXT, t.ABSTIMMUNG "
                                             "from VERSAMMLUNG v join VERTHEMEN t on t.ONR = v.ONR and t.VERNR = v.VERNR "
                                             "where v.ONR = :ONR and v.VERNR = :VERNR order by t.HTP, t.UTP"));
    q.bind(QStringLiteral("ONR"), onr);
    q.bind(QStringLiteral("VERNR"), vernr);
    q.exec();
    return themenZeilen(q);
}

report::ReportRows anwesenheitsliste(Database& db, int onr, int vernr)
{
    Query q(db, QStringLiteral("select v.*, a.ENAME as EIGNAME, a.EVNAME as EIGVNAME, p.NR, p.EIGANTEIL from VERSAMMLUNG v "
                               "join VEREIG p on p.ONR = v.ONR and p.VERNR = v.VERNR left join EIGADR a on a.EIGNR = p.EIGNR "
                               "where v.ONR = :ONR and v.VERNR = :VERNR order by a.ENAME, a.EVNAME"));
    q.bind(QStringLiteral("ONR"), onr);
    q.bind(QStringLiteral("VERNR"), vernr);
    q.exec();
    return report::ReportRows::fromQuery(q);
}

int abgestimmteThemen(Database& db, int onr, int vernr)
{
    return db.scalar(QStringLiteral("select count(*) from VERTHEMEN where ONR = :ONR and VERNR = :VERNR and ABSTIMMUNG = 'J'"),
                     {{QStringLiteral("ONR"), onr}, {QStringLiteral("VERNR"), vernr}})
        .toInt();
}

void bandregeln(report::Report& r, int druckmodus, const Optionen& o)
{
    if (druckmodus != 1 && druckmodus != 3 && druckmodus != 4)
        return;
    auto abgestimmt = [&r] { return r.value(QStringLiteral("ABSTIMMUNG")).toString() == QLatin1String("J"); };
    auto beschreibung = [&r] {
        const QVariant b = r.value(QStringLiteral("BESCHREIBUNG"));
        return !(b.isValid() ? b : r.value(QStringLiteral("TEXT"))).toString().trimmed().isEmpty();
    };
    auto haupt = [&r] { return r.value(QStringLiteral("UTP")).toInt() == 0; };
    auto kaestchen = [&r](report::ReportBand& band, std::initializer_list<const char*> namen) {
        // the answer boxes show only beside items voted on
        const bool an = r.value(QStringLiteral("ABSTIMMUNG")).toString() != QLatin1String("N");
        for (report::ReportElement& e : band.elements)
            for (const char* n : namen)
                if (e.name.compare(QLatin1String(n), Qt::CaseInsensitive) == 0)
                    e.visible = an;
    };
    r.onBeforePrint(QStringLiteral("BAND2"), [=](report::BandPrint& p) {
        p.print = haupt() && (druckmodus == 4 || !o.nurAbstimmung || abgestimmt());
        if (druckmodus == 3)
            kaestchen(p.band, {"S1", "S2", "S3"});
    });
    r.onBeforePrint(QStringLiteral("BAND5"), [=](report::BandPrint& p) {
        p.print = !haupt() && (!o.nurAbstimmung || abgestimmt());
        if (druckmodus == 3)
            kaestchen(p.band, {"sJa", "sNein", "sEnthaltung"});
    });
    r.onBeforePrint(QStringLiteral("BAND6"), [=](report::BandPrint& p) {
        p.print = beschreibung() && (druckmodus != 1 || o.beschreibung) && (!o.nurAbstimmung || abgestimmt());
    });
}

}
