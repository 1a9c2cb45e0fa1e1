#include "core/BookingView.h"
#include "core/TVars.h"
#include "core/db/Database.h"
#include "core/db/Dataset.h"

namespace domv {

namespace {
const char* const kSelect = "select * from GET_LAST_BUCHUNG(:AKTHAUS, :ABDATUM, :ANZEIGE, :LETZT20, :B1,:B2,:B3,:B4,:B5,:B6,:B7,:B8,:B9,"
                            ":B10,:B11,:B12,:B13,:B14,:B15,:B16,:B17,:B18,:B19,:B20)";
bool personal(const QString& s) { return s.startsWith(u'B') || s.startsWith(u'E'); }
}

BookingViewParams bookingViewParams(const BookingViewChoice& c, const QString& iniFileName, const QDate& today)
{
    BookingViewParams p;
    p.aktHaus = c.einHaus ? c.aktONR : -1;
    p.anzeige = c.anzeige;
    p.letzt20 = c.zeitraum < 0 ? 0 : c.zeitraum;
    static const int days[] = {0, 7, 14, 30, 90};
    if (c.zeitraum <= 0 || c.zeitraum > 4) {
        p.abDatum = today;
        p.b = TVars::LoadBuchLetzt20(iniFileName, p.aktHaus);
        p.mitListe = true;
    } else {
        p.abDatum = today.addDays(-days[c.zeitraum]);
        p.b.fill(-1);
    }
    return p;
}

void applyBookingViewParams(Dataset& ds, const BookingViewParams& p)
{
    ds.setSelectSql(QString::fromLatin1(kSelect));
    ds.setFetchInPages(kBookingViewFirstRows);
    ds.clearParams();
    ds.setParam(QStringLiteral("AKTHAUS"), p.aktHaus);
    ds.setParam(QStringLiteral("ABDATUM"), p.abDatum);
    ds.setParam(QStringLiteral("ANZEIGE"), p.anzeige);
    ds.setParam(QStringLiteral("LETZT20"), p.letzt20);
    for (int i = 0; i < 20; ++i)
        ds.setParam(QStringLiteral("B%1").arg(i + 1), p.mitListe ? QVariant(p.b[i]) : QVariant());
}

QString kontoCaption(int anzeige, bool haben)
{
    if (anzeige <= 0)
        return haben ? QStringLiteral("B-Konto") : QStringLiteral("Konto");
    return haben ? QStringLiteral("Konto (H)") : QStringLiteral("Konto (S)");
}

QString kontoAnzeige(const QString& spalte)
{
    const QString t = spalte.trimmed();
    int n = 0;
    while (n < t.size() && t[n].isDigit())
        ++n;
    if (n == 0 || (n < t.size() && t[n] != u' '))
        return spalte;
    bool ok = false;
    const int knr = t.left(n).toInt(&ok);
    if (!ok)
        return spalte;
    return TVars::KNRToStr(knr) + t.mid(n);
}

void gemeinsameSpaltenSetzen(Dataset& ds, int anzeige, const QString& geldsymbol)
{
    ds.setCaption(QStringLiteral("KSOLLSTR"), kontoCaption(anzeige, false));
    ds.setCaption(QStringLiteral("KHABENSTR"), kontoCaption(anzeige, true));
    ds.setDisplayFormat(QStringLiteral("DATUM"), QStringLiteral("dd.mm.yyyy"));
    ds.setDisplayFormat(QStringLiteral("BETRAG"), QStringLiteral("#,##0.00 ") + geldsymbol);
    for (const char* f : {"KSOLLSTR", "KHABENSTR"})
        ds.setTextHandler(QString::fromLatin1(f), [](Dataset&, int, const QVariant& v) { return kontoAnzeige(v.toString()); });
}

BookingPopupCaptions bookingPopupCaptions(const QString& ksollstr, const QString& khabenstr, const QString& bemerkung)
{
    BookingPopupCaptions c;
    const bool sle = bemerkung.trimmed() == QLatin1String("SLE");
    c.aendern = sle ? QStringLiteral("Sammler anzeigen") : QStringLiteral("Buchung ändern");
    c.loeschen = sle ? QStringLiteral("Sammler löschen") : QStringLiteral("Buchung löschen");
    c.konto = QStringLiteral("Kontoauszug Konto:            ") + ksollstr;
    c.gegenkonto = QStringLiteral("Kontoauszug Gegenkonto:  ") + khabenstr;
    QString debtor;
    if (personal(ksollstr))
        debtor = ksollstr;
    else if (personal(khabenstr) || bemerkung.startsWith(QLatin1String("OP")) || bemerkung.startsWith(QLatin1String("SO")))
        debtor = khabenstr;
    if (debtor.isNull()) {
        c.offenePosten = QStringLiteral("Offene Posten Übersicht");
        c.zahlungen = QStringLiteral("Zahlungsübersicht");
    } else {
        c.offenePosten = QStringLiteral("Offene Posten Übersicht:    ") + debtor;
        c.zahlungen = QStringLiteral("Zahlungsübersicht:              ") + debtor;
    }
    return c;
}

BookingAction bookingAccountAction(Database& db, int bnr, int entry, const QString& columnText, bool collective)
{
    Query q(db, QStringLiteral("Select ONRSOLL, ONRHABEN, KSOLL, KHABEN, ARTSOLL, ARTHABEN, BANKNRSOLL, BANKNRHABEN from buchung where BNR=:BNR"));
    q.bind(QStringLiteral("BNR"), bnr);
    q.exec();
    int ksoll = 0, khaben = 0, artSoll = 0, artHaben = 0, bankSoll = 0, bankHaben = 0;
    if (q.next()) {
        ksoll = q.value(QStringLiteral("KSOLL")).toInt();
        khaben = q.value(QStringLiteral("KHABEN")).toInt();
        artSoll = q.value(QStringLiteral("ARTSOLL")).toInt();
        artHaben = q.value(QStringLiteral("ARTHABEN")).toInt();
        bankSoll = q.value(QStringLiteral("BANKNRSOLL")).toInt();
        bankHaben = q.value(QStringLiteral("BANKNRHABEN")).toInt();
    }
    BookingAction a;
    if (entry == 4 || entry == 5) {
        QString numberText, name;
        const int knr = TVars::ParseKNRInput(columnText, numberText, name);
        if (knr <= 0) {
            if (collective)
                return a;
            a.code = 17;
            if (entry == 4)
                a.knr = bankSoll > 0 ? bankSoll : (bankHaben > 0 ? bankHaben : 0);
            else
                a.knr = bankHaben > 0 ? bankHaben : (bankSoll > 0 ? bankSoll : 0);
        } else if (knr == ksoll) {
            a = bankSoll > 0 ? BookingAction{17, bankSoll} : BookingAction{2, ksoll};
        } else {
            a = bankHaben > 0 ? BookingAction{17, bankHaben} : BookingAction{2, khaben};
        }
    } else if (entry == 7) {
        a.code = 30;
        a.knr = (artSoll >= 60 && artSoll <= 71) ? ksoll : (artHaben >= 60 && artHaben <= 71) ? khaben : -1;
    } else if (entry == 9) {
        if (artSoll >= 60 && artSoll <= 64)
            a = {33, ksoll};
        else if (artSoll == 71)
            a = {2, ksoll};
        else if (artHaben >= 60 && artHaben <= 64)
            a = {33, khaben};
        else if (artHaben == 71)
            a = {2, khaben};
        else
            a = {33, -1};
    }
    return a;
}

}
