#include "shell/Abrechnungsschritte.h"
#include "core/db/Database.h"
#include "core/db/UnitOfWork.h"
#include "core/report/ReportData.h"

namespace domv {

namespace {

const QString kDatum = QStringLiteral("dd.MM.yyyy");

QString datumText(const QDate& d)
{
    return d.toString(kDatum);
}

// A list whose procedure the database does not have yet says so instead of
// ending in the server's error.
QString prozedurFehlt(Database& db, const QString& prozedur, const QString& liste)
{
    if (db.procedureExists(prozedur))
        return {};
    return QStringLiteral("Die Liste \"%1\" kommt mit dem Abrechnungsmodul: die Datenbank enthält die Prozedur %2 noch nicht.")
        .arg(liste, prozedur);
}

std::shared_ptr<report::ReportRows> lesen(Database& db, const QString& sql, const SqlParams& params)
{
    Query q(db, sql);
    q.bind(params);
    q.exec();
    return std::make_shared<report::ReportRows>(report::ReportRows::fromQuery(q));
}

}

int Abrechnungsschritte::wegArt(int objektArt, bool ebGemeinsam)
{
    return objektArt == 2 && !ebGemeinsam ? 2 : 3;
}

int Abrechnungsschritte::wegSammelArt(int objektArt, bool ebGemeinsam)
{
    if (objektArt != 2)
        return 1;
    return ebGemeinsam ? 3 : 2;
}

int Abrechnungsschritte::wiplArt(int objektArt, bool gemeinsam)
{
    return objektArt == 2 && gemeinsam ? 5 : 4;
}

int Abrechnungsschritte::wiplGemeinsamArt(int objektArt)
{
    return objektArt == 1 ? 4 : 5;
}

QString Abrechnungsschritte::wegAssistentText(const QString& caption)
{
    if (caption == QLatin1String("&WEG-Abrechnung"))
        return caption + QStringLiteral(" (Einzelabrechnung für Eigentümer)");
    return caption;
}

QString Abrechnungsschritte::zeitraumText(const QDate& von, const QDate& bis)
{
    return datumText(von) + QStringLiteral(" bis ") + datumText(bis);
}

Abrechnungsschritte::Sammelliste Abrechnungsschritte::mieterSammelliste(Database& db, int onr, const QDate& von, const QDate& bis)
{
    Sammelliste l;
    l.typ = QStringLiteral("TMIETSammelListe");
    l.ueberschrift = QStringLiteral("Buchungszeitraum von ") + zeitraumText(von, bis);
    l.zeilen = lesen(db,
                     QStringLiteral("select onr,knrstr,anrede,name,name_2,ihrabrvon as abrvon,ihrabrbis as abrbis,mwstaus,hausges_netto,"
                                    "bkant,hkant,bkvz,hkvz,bkges,hkges,hkerg,bkerg from nkmaster where ONR=:IONR and KNR < 200000 order by KNR"),
                     {{QStringLiteral("IONR"), onr}});
    return l;
}

Abrechnungsschritte::Sammelliste Abrechnungsschritte::bankkontenEntwicklung(Database& db, int onr, const QDate& von, const QDate& bis,
                                                                           const QString& hausText)
{
    Sammelliste l;
    l.typ = QStringLiteral("TEntwicklungGeld");
    l.fehlt = prozedurFehlt(db, QStringLiteral("ENTWICKLUNG_GELDKONTEN"), QStringLiteral("Entwicklung Bankkonten"));
    if (!l.fehlt.isEmpty())
        return l;
    l.haus = hausText;
    l.ueberschrift = QStringLiteral("Jahresabrechnung ") + datumText(von) + QStringLiteral(" - ") + datumText(bis)
        + QStringLiteral(" (Entwicklung Bankkonten)");
    l.zeilen = lesen(db, QStringLiteral("select * from ENTWICKLUNG_GELDKONTEN (:IONR,:DTVON,:DTBIS,:DTBIS_PLUSEINS,:DTVONTEXT,:DTBISTEXT)"),
                     {{QStringLiteral("IONR"), onr},
                      {QStringLiteral("DTVON"), von},
                      {QStringLiteral("DTBIS"), bis},
                      {QStringLiteral("DTBIS_PLUSEINS"), bis.isValid() ? bis.addDays(1) : QDate()},
                      {QStringLiteral("DTVONTEXT"), datumText(von)},
                      {QStringLiteral("DTBISTEXT"), datumText(bis)}});
    return l;
}

Abrechnungsschritte::Sammelliste Abrechnungsschritte::wegSammelliste(Database& db, int onr, int iart, const QDate& von, const QDate& bis)
{
    Sammelliste l;
    l.typ = QStringLiteral("TWEGSammelListe");
    l.fehlt = prozedurFehlt(db, QStringLiteral("WEG_SAMMELLIST"), QStringLiteral("WEG-Abrechnung als Sammelliste"));
    if (!l.fehlt.isEmpty())
        return l;
    l.ueberschrift = QStringLiteral("Buchungszeitraum von ") + zeitraumText(von, bis);
    l.zeilen = lesen(db, QStringLiteral("select * from WEG_SAMMELLIST(:IONR, :IART)"),
                     {{QStringLiteral("IONR"), onr}, {QStringLiteral("IART"), iart}});
    return l;
}

Abrechnungsschritte::WiplZeitraum Abrechnungsschritte::kalenderjahr(int jahr)
{
    WiplZeitraum z;
    z.neuVon = datumText(QDate(jahr, 1, 1));
    z.neuBis = datumText(QDate(jahr, 12, 31));
    z.altVon = datumText(QDate(jahr - 1, 1, 1));
    z.altBis = datumText(QDate(jahr - 1, 12, 31));
    return z;
}

QVariantMap Abrechnungsschritte::wiplUebergabe(const WiplZeitraum& z, int jahr)
{
    QVariantMap f;
    [&] {
        const std::pair<const char*, const QString*> daten[] = {
            {"WiplVon", &z.neuVon}, {"WiplBis", &z.neuBis}, {"AltVon", &z.altVon}, {"AltBis", &z.altBis}};
        for (const auto& [name, text] : daten) {
            const QDate d = QDate::fromString(text->trimmed(), kDatum);
            if (!d.isValid())
                return;
            f.insert(QString::fromLatin1(name), d);
        }
        f.insert(QStringLiteral("RueckwirkendMonate"), z.monate);
        f.insert(QStringLiteral("WiplSpitze"), z.spitze ? QStringLiteral("J") : QStringLiteral("N"));
    }();
    f.insert(QStringLiteral("Wiplzeitraum"), jahr);
    f.insert(QStringLiteral("WiplZeitraumText"), z.neuVon + QStringLiteral(" bis ") + z.neuBis);
    return f;
}

QString Abrechnungsschritte::wiplZeitraumFehler(const WiplZeitraum& z)
{
    for (const QString* text : {&z.neuVon, &z.neuBis, &z.altVon, &z.altBis})
        if (!QDate::fromString(text->trimmed(), kDatum).isValid())
            return QStringLiteral("Der Zeitraum des Wirtschaftsplans enthält mit \"%1\" kein gültiges Datum. Bitte geben Sie unter "
                                  "\"1.\" den Zeitraum des neuen und des alten Wirtschaftsjahres ein.")
                .arg(text->trimmed());
    return {};
}

bool Abrechnungsschritte::altePlanzahlen(Database& db, int onr)
{
    return db.scalar(QStringLiteral("select WIDATENALT from objekte where ONR=:IONR"), {{QStringLiteral("IONR"), onr}}).toString().trimmed()
        == QLatin1String("J");
}

void Abrechnungsschritte::planzahlenUebernehmen(Database& db, int onr)
{
    UnitOfWork uow(db);
    db.execute(QStringLiteral("update konten set KWBruttoAlt = KWBrutto where ONR = :IONR"), {{QStringLiteral("IONR"), onr}});
    uow.commit();
}

}
