#include "correspondence/Briefkontext.h"
#include "core/datamod/TU2_DM.h"

#include <QRegularExpression>

namespace domv {

namespace {

int zahl(const QVariantMap& f, const char* name, int vorgabe)
{
    const QVariant v = f.value(QLatin1String(name));
    if (!v.isValid() || v.isNull())
        return vorgabe;
    bool ok = false;
    const int n = v.toInt(&ok);
    return ok ? n : vorgabe;
}

bool schalter(const QVariantMap& f, const char* name)
{
    return f.value(QLatin1String(name)).toBool();
}

}

Briefkontext Briefkontext::ausFeldern(const QVariantMap& f)
{
    Briefkontext k;
    k.hausNr = zahl(f, "ONR", -1);
    k.whgNr = zahl(f, "ENR", -1);
    k.vorlage = zahl(f, "Vorlage", -1);
    k.bewKnr = zahl(f, "BewKNR", -1);
    k.eigKnr = zahl(f, "EigKNR", -1);
    k.eigNr = zahl(f, "EigNr", -1);
    k.kontaktNr = zahl(f, "KontaktNr", -1);
    k.versicherungNr = zahl(f, "VersicherungNr", -1);
    k.empfaengerArt = zahl(f, "EmpfaengerArt", 1);
    k.ausgabeArt = zahl(f, "AusgabeArt", kDruck);
    k.einzelEmpfaenger = schalter(f, "EinzelEmpfaenger");
    k.ausKontakteditor = schalter(f, "AusKontakteditor");
    k.mahnlauf = schalter(f, "Mahnmodus");
    k.mahnAlleHaeuser = schalter(f, "AlleHaeuser");
    k.erhoehung = schalter(f, "Erhoehung");
    k.indexDatumText = f.value(QStringLiteral("IndexDatum")).toString();
    k.programm = f.value(QStringLiteral("Programm")).toString();
    const QVariant stufe = f.value(QStringLiteral("Mahnstufe"));
    bool ok = false;
    k.mahnstufe = stufe.toInt(&ok);
    if (!ok) {
        k.mahnstufeText = stufe.toString();
        const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("(\\d)")).match(stufe.toString());
        k.mahnstufe = m.hasMatch() ? m.captured(1).toInt() : 0;
    }
    // The dunning list's level filter: "Alle Mahnungen" dun at the first level
    // (the letters take each account's own highest level where it has one).
    const QVariant filter = f.value(QStringLiteral("Mahnstufenfilter"));
    if (filter.isValid() && filter.toInt() > 0)
        k.mahnstufe = filter.toInt();
    for (const QVariant& v : f.value(QStringLiteral("Empfaenger")).toList()) {
        bool gut = false;
        const int n = v.toInt(&gut);
        if (gut)
            k.empfaenger << n;
    }
    const auto vorgegeben = f.constFind(QStringLiteral("ListenVorgegeben"));
    if (vorgegeben != f.constEnd()) {
        k.listenVorgegeben = true;
        k.vorgegebeneEintraege = vorgegeben->toStringList();
    }
    // The dunning list leaves its accounts in the data module's memory table.
    if (k.mahnlauf && U2_DM)
        k.mahnTabelle = &U2_DM->dxMemDataMahnBewEig;
    return k;
}

}
