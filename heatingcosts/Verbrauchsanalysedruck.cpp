#include "heatingcosts/Verbrauchsanalysedruck.h"

#include "core/DisplayFormat.h"
#include "core/TVars.h"
#include "core/db/Database.h"
#include "core/db/UnitOfWork.h"
#include "core/report/Report.h"
#include "core/report/ReportOutput.h"
#include "settlements/Abrechnungsausgabe.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace domv::Verbrauchsanalysedruck {

namespace {

const QColor kHeizung(200, 40, 40);
const QColor kWarmwasser(40, 90, 200);

// The held dates of a position without a unit row.
const QDate kLeer(1753, 1, 1);

void bild(report::Report& r, const QString& name, const QImage& b)
{
    if (report::ReportElement* e = r.layout().element(name)) {
        e->type = report::ElementType::Image;
        e->image = png(b);
    }
}

void text(report::Report& r, const QString& name, const QString& t)
{
    if (report::ReportElement* e = r.layout().element(name)) {
        e->type = report::ElementType::Label;
        e->text = t;
    }
}

QImage farbfeld(const QColor& c)
{
    QImage b(16, 16, QImage::Format_RGB32);
    b.fill(c);
    return b;
}

QString wertText(const QString& format, double wert)
{
    // "#,##" shows nothing for 0: the bar still says what it holds.
    if (std::lround(wert) == 0)
        return QStringLiteral("0") + format.mid(4);
    return formatFloat(format, wert);
}

}

const QString& berichtTyp(int analyseArt)
{
    return analyseArt == 2 ? kTypEinheiten : analyseArt == 3 ? kTypEinjahr : kTypObjekt;
}

QString berichtTitel(int analyseArt)
{
    switch (analyseArt) {
    case 2:
        return QStringLiteral("Verbrauchsanalyse Wohneinheiten");
    case 3:
        return QStringLiteral("Energiecheck");
    default:
        return QStringLiteral("Verbrauchsanalyse Heizkosten");
    }
}

QString zeitraumText(const QDate& von, const QDate& bis)
{
    const bool leerVon = !von.isValid() || von == kLeer, leerBis = !bis.isValid() || bis == kLeer;
    if (leerVon && leerBis)
        return QStringLiteral(" ");
    if (!leerVon && !leerBis && von.year() == bis.year() && von.month() == 1 && von.day() == 1 && bis.month() == 12 && bis.day() == 31)
        return QString::number(von.year());
    const auto teil = [](const QDate& d) { return d.isValid() && d != kLeer ? d.toString(QStringLiteral("MM.yy")) : QString(); };
    return teil(von) + QStringLiteral(" - ") + teil(bis);
}

QString achsenTitel(Diagramm art)
{
    switch (art) {
    case Diagramm::Kosten:
        return QStringLiteral("Euro");
    case Diagramm::Energie:
        return QStringLiteral("[kWh]");
    case Diagramm::Wasser:
        break;
    }
    return QStringLiteral("[m³]");
}

QString wertFormat(Diagramm art, const QString& geldsymbol)
{
    switch (art) {
    case Diagramm::Kosten:
        return QStringLiteral("#,## ") + geldsymbol;
    case Diagramm::Energie:
        return QStringLiteral("#,## kWh");
    case Diagramm::Wasser:
        break;
    }
    return QStringLiteral("#,## m³");
}

QImage diagramm(Diagramm art, const std::vector<Balken>& balken, bool ohneNull, const QString& geldsymbol)
{
    const int breite = 600, hoehe = 300;
    const QRect flaeche(80, 20, breite - 100, hoehe - 70);
    QImage b(breite, hoehe, QImage::Format_RGB32);
    b.fill(Qt::white);
    QPainter p(&b);
    p.setRenderHint(QPainter::Antialiasing, false);
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(11);
    p.setFont(f);
    const bool zwei = art != Diagramm::Wasser;
    const QString format = wertFormat(art, geldsymbol);

    double maximum = 0;
    for (const Balken& x : balken)
        maximum = std::max(maximum, std::max(0.0, x.heizung) + (zwei ? std::max(0.0, x.warmwasser) : 0.0));
    if (maximum <= 0)
        maximum = 1;
    // A round top: 1, 2 or 5 times a power of ten.
    const double roh = maximum * 1.15 / 5;
    const double zehner = std::pow(10.0, std::floor(std::log10(roh)));
    double schritt = zehner;
    for (double m : {1.0, 2.0, 2.5, 5.0, 10.0})
        if (m * zehner >= roh) {
            schritt = m * zehner;
            break;
        }
    const double oben = schritt * 5;
    const auto y = [&](double v) { return flaeche.bottom() - int(std::lround(v / oben * flaeche.height())); };

    // Axes, grid and the axis title.
    p.setPen(QColor(220, 220, 220));
    for (int i = 1; i <= 5; ++i)
        p.drawLine(flaeche.left(), y(schritt * i), flaeche.right(), y(schritt * i));
    p.setPen(Qt::black);
    p.drawLine(flaeche.bottomLeft(), flaeche.topLeft());
    p.drawLine(flaeche.bottomLeft(), flaeche.bottomRight());
    for (int i = 0; i <= 5; ++i) {
        const QString t = i == 0 ? QStringLiteral("0") : formatFloat(format, schritt * i);
        p.drawText(QRect(0, y(schritt * i) - 8, flaeche.left() - 6, 16), Qt::AlignRight | Qt::AlignVCenter, t);
    }
    p.save();
    p.translate(12, flaeche.center().y());
    p.rotate(-90);
    p.drawText(QRect(-80, -8, 160, 16), Qt::AlignCenter, achsenTitel(art));
    p.restore();

    // The bars, each with its period below and its values on it.
    const int n = std::max<int>(1, int(balken.size()));
    const int fach = flaeche.width() / n;
    const int dicke = std::min(80, fach * 6 / 10);
    for (int i = 0; i < int(balken.size()); ++i) {
        const Balken& x = balken[size_t(i)];
        const int links = flaeche.left() + i * fach + (fach - dicke) / 2;
        p.drawText(QRect(flaeche.left() + i * fach, flaeche.bottom() + 4, fach, 16), Qt::AlignCenter, x.text);
        double basis = 0;
        const double werte[2] = {x.heizung, x.warmwasser};
        const QColor farben[2] = {zwei ? kHeizung : kWarmwasser, kWarmwasser};
        const int reihen = zwei ? 2 : 1;
        bool gezeichnet = false;
        for (int s = 0; s < reihen; ++s) {
            const double v = werte[s];
            if (v == 0 && (ohneNull || s > 0))
                continue;
            const int y0 = y(basis), y1 = y(basis + std::max(0.0, v));
            const QRect r(links, y1, dicke, std::max(1, y0 - y1));
            p.fillRect(r, farben[s]);
            p.setPen(Qt::black);
            p.drawRect(r);
            // A flat bar of 0 carries its label above it.
            if (v != 0 || !gezeichnet) {
                const QString t = wertText(format, v);
                const QRect feld = r.height() >= 16 ? r : QRect(links - 20, y1 - 16, dicke + 40, 16);
                p.setPen(r.height() >= 16 ? Qt::white : Qt::black);
                p.drawText(feld, Qt::AlignCenter, t);
                p.setPen(Qt::black);
            }
            gezeichnet = true;
            basis += std::max(0.0, v);
        }
    }
    p.end();
    return b;
}

QByteArray png(const QImage& bild)
{
    QByteArray daten;
    QBuffer puffer(&daten);
    puffer.open(QIODevice::WriteOnly);
    bild.save(&puffer, "PNG");
    return daten;
}

std::shared_ptr<report::ReportRows> hauszeilen(Database& db, const std::vector<int>& nrs)
{
    // At most four marked rows: fixed placeholders, the numbers bound.
    static const QString kSql = QStringLiteral("select * from VERBRANALYSEGES where NR in (:N0, :N1, :N2, :N3) order by DTVON");
    Query q(db, kSql);
    for (int i = 0; i < 4; ++i)
        q.bind(QStringLiteral("N") + QString::number(i), i < int(nrs.size()) ? nrs[size_t(i)] : -1);
    q.exec();
    return std::make_shared<report::ReportRows>(report::ReportRows::fromQuery(q));
}

std::vector<Balken> hausBalken(const report::ReportRows& haus, Diagramm art)
{
    std::vector<Balken> r;
    for (int i = 0; i < haus.rowCount(); ++i) {
        Balken b;
        b.text = zeitraumText(haus.value(i, QStringLiteral("DTVON")).toDate(), haus.value(i, QStringLiteral("DTBIS")).toDate());
        switch (art) {
        case Diagramm::Kosten:
            b.heizung = haus.value(i, QStringLiteral("EUR_HEIZ")).toDouble();
            b.warmwasser = haus.value(i, QStringLiteral("EUR_WW")).toDouble();
            break;
        case Diagramm::Energie:
            b.heizung = haus.value(i, QStringLiteral("KWH_HEIZ")).toDouble();
            b.warmwasser = haus.value(i, QStringLiteral("KWH_WW")).toDouble();
            break;
        case Diagramm::Wasser:
            b.heizung = haus.value(i, QStringLiteral("WW_CBM")).toDouble();
            break;
        }
        r.push_back(b);
    }
    return r;
}

std::shared_ptr<report::ReportRows> einheiten(Database& db, const std::vector<int>& nrs)
{
    Query q(db, QStringLiteral("select distinct ENR from VERBRANALYSEWHG where NRGES in (:N0, :N1, :N2, :N3) order by ENR"));
    for (int i = 0; i < 4; ++i)
        q.bind(QStringLiteral("N") + QString::number(i), i < int(nrs.size()) ? nrs[size_t(i)] : -1);
    q.exec();
    return std::make_shared<report::ReportRows>(report::ReportRows::fromQuery(q));
}

std::shared_ptr<report::ReportRows> einheitszeilen(Database& db, int nr)
{
    Query q(db, QStringLiteral("select * from VERBRANALYSEWHG where NRGES=:NR order by ENR"));
    q.bind(QStringLiteral("NR"), nr);
    q.exec();
    return std::make_shared<report::ReportRows>(report::ReportRows::fromQuery(q));
}

std::array<Position, 4> positionen(Database& db, const report::ReportRows& haus, int enr)
{
    std::array<Position, 4> p;
    Query q(db, QStringLiteral("select EUR_HEIZ, EUR_WW, KWH_HEIZ, KWH_WW, CBM_WW from VERBRANALYSEWHG where NRGES=:NRGES and ENR=:ENR"));
    for (int i = 0; i < std::min(4, haus.rowCount()); ++i) {
        q.bind(QStringLiteral("NRGES"), haus.value(i, QStringLiteral("NR")));
        q.bind(QStringLiteral("ENR"), enr);
        q.exec();
        Position& x = p[size_t(i)];
        if (!q.next())
            continue;
        x.da = true;
        x.von = haus.value(i, QStringLiteral("DTVON")).toDate();
        x.bis = haus.value(i, QStringLiteral("DTBIS")).toDate();
        x.eurHeiz = q.value(0).toDouble();
        x.eurWW = q.value(1).toDouble();
        x.kwhHeiz = q.value(2).toDouble();
        x.kwhWW = q.value(3).toDouble();
        x.cbmWW = q.value(4).toDouble();
    }
    return p;
}

std::vector<Balken> einheitBalken(const std::array<Position, 4>& p, Diagramm art)
{
    std::vector<Balken> r;
    for (const Position& x : p) {
        if (!x.da)
            continue;
        Balken b;
        b.text = zeitraumText(x.von, x.bis);
        switch (art) {
        case Diagramm::Kosten:
            b.heizung = x.eurHeiz;
            b.warmwasser = x.eurWW;
            break;
        case Diagramm::Energie:
            b.heizung = x.kwhHeiz;
            b.warmwasser = x.kwhWW;
            break;
        case Diagramm::Wasser:
            b.heizung = x.cbmWW;
            break;
        }
        r.push_back(b);
    }
    return r;
}

QString einheitText(Database& db, int onr, int knr)
{
    // The unit's owner and tenant of the same suffix are read together: where the
    // owner account is missing (a former tenant's suffix) the names stay empty.
    const bool mieter = knr < 200001;
    const int eigKnr = mieter ? knr + 100000 : knr;
    const int bewKnr = mieter ? knr : knr - 100000;
    const int enr = report::unitOfAccount(knr);
    const QString ebez = db.scalar(QStringLiteral("select EBEZ from WOHNUNG where ONR=:ONR and ENR=:ENR"),
                                   {{QStringLiteral("ONR"), onr}, {QStringLiteral("ENR"), enr}})
                             .toString()
                             .trimmed();
    QString name, vorname;
    Query q(db, QStringLiteral("select A.ENAME, A.EVNAME, B.BNAME, B.BVNAME from EIGENTUEMER E left join EIGADR A on A.EIGNR=E.EIGNR "
                               "left join BEWOHNER B on B.ONR=E.ONR and B.KNR=:BKNR where E.ONR=:ONR and E.KNR=:EKNR"));
    q.bind({{QStringLiteral("ONR"), onr}, {QStringLiteral("EKNR"), eigKnr}, {QStringLiteral("BKNR"), bewKnr}});
    q.exec();
    if (q.next()) {
        name = q.value(mieter ? 2 : 0).toString().trimmed();
        vorname = q.value(mieter ? 3 : 1).toString().trimmed();
    }
    return QStringLiteral("Einheit: ") + QString::number(enr) + u' ' + ebez + QStringLiteral(", ") + name + u' ' + vorname;
}

report::ReportBinder binder(const Werte& w)
{
    return [w](report::Report& r) {
        if (w.liste)
            r.setDataSource(kListe, w.liste.get());
        if (w.haus)
            r.setDataSource(kHaus, w.haus.get());
        bild(r, QStringLiteral("EVKIMAGE"), w.skala);
        if (w.art == 3) {
            for (int i = 0; i < 5; ++i)
                text(r, QStringLiteral("ERGEBNIS") + QString::number(i + 1), w.ergebnis[size_t(i)]);
            return;
        }
        for (const char* n : {"ROT1", "ROT2"})
            bild(r, QString::fromLatin1(n), farbfeld(kHeizung));
        for (const char* n : {"BLAU1", "BLAU2", "BLAU3"})
            bild(r, QString::fromLatin1(n), farbfeld(kWarmwasser));
        text(r, QStringLiteral("EVBR"), formatFloat(QStringLiteral("#,## kWh/(m²a)"), w.mittelKennwert));
        const Diagramm arten[3] = {Diagramm::Kosten, Diagramm::Energie, Diagramm::Wasser};
        if (w.haus) {
            for (int i = 0; i < 3; ++i) {
                const QString name = QStringLiteral("CHART_") + QString::number(i + 1);
                if (r.layout().element(name))
                    bild(r, name, diagramm(arten[i], hausBalken(*w.haus, arten[i]), false, w.geldsymbol));
            }
        }
        if (w.art != 2 || !w.db || !w.haus)
            return;
        text(r, QStringLiteral("EINHEIT"), einheitText(*w.db, w.onr, w.knr));
        const auto pos = positionen(*w.db, *w.haus, report::unitOfAccount(w.knr));
        for (int i = 0; i < 3; ++i) {
            const QString name = QStringLiteral("CHART_") + QString::number(i + 4);
            if (r.layout().element(name))
                bild(r, name, diagramm(arten[i], einheitBalken(pos, arten[i]), true, w.geldsymbol));
        }
    };
}

QString bemerkung(const QString& eintrag, const QDate& von, const QDate& bis)
{
    return QStringLiteral("Für:\r\r") + eintrag + QStringLiteral("\r\rAbrechnungszeitraum: ") + von.toString(QStringLiteral("dd.MM.yy"))
        + QStringLiteral(" bis ") + bis.toString(QStringLiteral("dd.MM.yy"));
}

QString dateiPfad(const QString& eintrag, const QString& nachweisPfad, const QDateTime& jetzt)
{
    const QString datei = QStringLiteral("Verbrauchsanalyse_") + report::cleanFileNamePart(eintrag) + QStringLiteral("__erstellt_am_")
        + jetzt.date().toString(QStringLiteral("yy-MM-dd")) + u'_' + jetzt.time().toString(QStringLiteral("hhmm")) + QStringLiteral(".pdf");
    return QDir(nachweisPfad).filePath(datei);
}

Ergebnis ausgeben(Database& db, const Auftrag& a, const Dokument& dokument, const Drucken& drucken)
{
    Ergebnis e;
    UnitOfWork uow(db);
    for (const QString& zeile : a.eintraege) {
        int knr = 0, eignr = -1;
        if (!Abrechnungsausgabe::IsEntryForChannel(a.kanal, zeile, knr, eignr))
            continue;
        const QString eintrag = Abrechnungsausgabe::ohnePerson(zeile);
        try {
            const report::ReportDocument doc = dokument(knr);
            if (a.kanal == 3) {
                if (drucken && drucken(doc))
                    ++e.anzahl;
                else
                    e.fehlgeschlagen << eintrag;
                continue;
            }
            const QString pfad = report::freeFilePath(dateiPfad(eintrag, a.nachweisPfad, a.jetzt));
            QString fehler;
            if (!doc.writePdf(pfad, &fehler)) {
                QFile::remove(pfad);
                e.fehlgeschlagen << eintrag;
                continue;
            }
            ++e.anzahl;
            e.gesendet << zeile;
            if (a.kanal == 18 || a.kanal == 44)
                e.anhaenge << pfad;
            if (a.kanal == 99) {
                report::EvidenceRecord r;
                r.betreff = kBetreff;
                r.bemerkung = bemerkung(eintrag, a.abrVon, a.abrBis);
                r.dokument = pfad;
                r.objekt = a.onr;
                r.knr = knr;
                r.archivTreeNr = a.archiv;
                r.datum = a.jetzt.date();
                r.zeit = a.jetzt.time();
                if (a.portal) {
                    r.beweig = Abrechnungsausgabe::portalBewEig(knr);
                    r.portalKategorie = QStringLiteral("Heizkostenabrechnung");
                    r.portalDokument = QFileInfo(pfad).fileName();
                }
                e.nachweise << report::fileEvidence(db, r);
            }
        } catch (const std::exception&) {
            e.fehlgeschlagen << eintrag;
        }
    }
    if (e.anzahl > 0)
        uow.commit();
    return e;
}

}
