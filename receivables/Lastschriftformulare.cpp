#include "receivables/Lastschriftformulare.h"
#include "core/BankIdent.h"
#include "core/Money.h"
#include "core/db/Database.h"
#include "core/report/ReportData.h"
#include "receivables/ESR.h"

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QRegularExpression>
#include <cmath>
#include <stdexcept>

namespace domv::Lastschriftformulare {

namespace {

const QStringList kFelder = {
    QStringLiteral("ONR"), QStringLiteral("KHABEN"), QStringLiteral("KSTRHABEN"), QStringLiteral("DATUM"),
    QStringLiteral("VZWECK1"), QStringLiteral("VZWECK2"), QStringLiteral("BNR"), QStringLiteral("BANKNR"),
    QStringLiteral("BETRAG"), QStringLiteral("AGEBER"), QStringLiteral("AGEBERBANK"), QStringLiteral("AGEBERKONTO"),
    QStringLiteral("AGEBERBLZ"), QStringLiteral("AGEBERSTR"), QStringLiteral("AGEBERPLZORT"), QStringLiteral("EMPF"),
    QStringLiteral("EMPFBANK"), QStringLiteral("EMPFKONTO"), QStringLiteral("EMPFBLZ"), QStringLiteral("EMPFSTR"),
    QStringLiteral("EMPFPLZORT")};

QVariantList werte(const Lastschriften::Lastschrift& l)
{
    return {l.onr, l.khaben, l.kstrHaben, l.datum,
            Lastschriften::VZweckPraefix(l.onr, l.kstrHaben) + u' ' + l.vzweck1, l.vzweck2, l.bnr, l.bankNr, l.betrag,
            l.ageber, l.ageberBank, l.ageberKonto, l.ageberBlz, l.ageberStr, l.ageberPlzOrt, l.empf, l.empfBank,
            l.empfKonto, l.empfBlz, l.empfStr, l.empfPlzOrt};
}

void labelSetzen(report::Report& r, const QString& name, const QString& text)
{
    if (report::ReportElement* e = r.layout().element(name))
        e->text = text;
}

}

std::shared_ptr<report::ReportRows> zeilen(const std::vector<Lastschriften::Lastschrift>& lastschriften)
{
    auto rows = std::make_shared<report::ReportRows>(kFelder);
    for (const auto& l : lastschriften)
        rows->append(werte(l));
    return rows;
}

report::ReportBinder lastFormBinder(std::shared_ptr<const report::ReportRows> zeilen, double oben, double links,
                                    const QString& schluessel)
{
    return [zeilen, oben, links, schluessel](report::Report& r) {
        r.setDataSource(kQuelle, zeilen.get());
        report::ReportLayout& l = r.layout();
        if (report::ReportBand* kopf = l.band(QStringLiteral("KopfQRBand")))
            kopf->height = std::max(0.0, oben + 105.0);
        l.page.marginLeft = 10.0 + links;
        labelSetzen(r, QStringLiteral("SchlQRLabel"), schluessel);
    };
}

std::shared_ptr<report::ReportRows> slipZeilen(const std::vector<Lastschriften::Lastschrift>& lastschriften,
                                               const Zahlschein& z)
{
    QStringList felder = kFelder;
    felder << QStringLiteral("CODEOBEN") << QStringLiteral("FRANKEN") << QStringLiteral("RAPPEN") << QStringLiteral("LOC")
           << QStringLiteral("CODEUNTEN") << QStringLiteral("ROTCODE");
    auto rows = std::make_shared<report::ReportRows>(felder);
    for (const auto& l : lastschriften) {
        QVariantList w = werte(l);
        const QString teilnehmer = ESR::teilnehmerNummer(l.ageberBlz);
        const ESR::Betragsteil betrag = ESR::betragsteil(l.betrag, z.mitBetrag);
        const QString franken = z.mitBetrag && !betrag.franken.isEmpty() ? betrag.franken : QString();
        const QString rappen = z.mitBetrag && !betrag.rappen.isEmpty() ? betrag.rappen : QString();
        if (z.orange) {
            const QString ref = ESR::referenz(l.ageberKonto);
            w << ESR::referenzGruppiert(ref) << franken << rappen
              << (z.loc ? QStringLiteral("609") : QString()) << ESR::codierzeile(betrag, ref, teilnehmer) << QString();
        } else {
            w << QString() << franken << rappen << (z.loc ? QStringLiteral("105") : QString()) << QString()
              << teilnehmer + u'>';
        }
        rows->append(std::move(w));
    }
    return rows;
}

report::ReportBinder slipBinder(std::shared_ptr<const report::ReportRows> zeilen)
{
    return [zeilen](report::Report& r) { r.setDataSource(kQuelle, zeilen.get()); };
}

namespace {

// The lines of a part's information section, top to bottom: a heading ("H"), a
// value ("W"), an empty line ("-"), a field left for the payer ("K").
QString kopf(const QString& t) { return u'H' + t; }
QString wert(const QString& t) { return u'W' + t; }
const QString kLuecke = QStringLiteral("-");
const QString kFeld = QStringLiteral("K");

constexpr double kMmProPunkt = 25.4 / 72.0;

// The lines a text takes in the width (mm) at the size (pt), broken between words.
QStringList umbrechen(const QString& text, double punkt, double breite)
{
    static QImage geraet = [] {
        QImage i(1, 1, QImage::Format_Mono);
        i.setDotsPerMeterX(2835); // 72 dpi: a pixel is a point
        i.setDotsPerMeterY(2835);
        return i;
    }();
    QFont f(QStringLiteral("Liberation Sans"));
    f.setPointSizeF(punkt);
    const QFontMetricsF fm(f, &geraet);
    QStringList zeilen;
    QString z;
    for (const QString& wort : text.split(u' ', Qt::SkipEmptyParts)) {
        const QString probe = z.isEmpty() ? wort : z + u' ' + wort;
        if (!z.isEmpty() && fm.horizontalAdvance(probe) * kMmProPunkt > breite) {
            zeilen << z;
            z = wort;
        } else {
            z = probe;
        }
    }
    if (!z.isEmpty())
        zeilen << z;
    return zeilen;
}

// One part's sections as the Style Guide orders them; the receipt has no message.
QStringList abschnitte(const QRRechnung::Daten& d, bool zahlteil)
{
    const double punkt = zahlteil ? 10 : 8;
    const double breite = zahlteil ? 87 : 52;
    QStringList z{kopf(QStringLiteral("Konto / Zahlbar an"))};
    for (const QString& zeile : QStringList{QRRechnung::ibanText(d.iban)} + d.kreditor.zeilen())
        for (const QString& teil : umbrechen(zeile, punkt, breite))
            z << wert(teil);
    z << kLuecke;
    if (d.art != QRRechnung::Referenzart::NON)
        z << kopf(QStringLiteral("Referenz")) << wert(QRRechnung::referenzText(d.art, d.referenz)) << kLuecke;
    if (zahlteil && !d.mitteilung.trimmed().isEmpty()) {
        z << kopf(QStringLiteral("Zusätzliche Informationen"));
        for (const QString& teil : umbrechen(d.mitteilung.simplified().left(140), punkt, breite))
            z << wert(teil);
        z << kLuecke;
    }
    if (d.schuldner) {
        z << kopf(QStringLiteral("Zahlbar durch"));
        for (const QString& zeile : d.schuldner->zeilen())
            for (const QString& teil : umbrechen(zeile, punkt, breite))
                z << wert(teil);
    } else {
        z << kopf(QStringLiteral("Zahlbar durch (Name/Adresse)")) << kFeld;
    }
    return z;
}

report::ReportElement* element(report::ReportBand& band, const QString& name)
{
    for (auto& e : band.elements)
        if (e.name == name)
            return &e;
    return nullptr;
}

// The corner marks of a field left for the payer: two strokes at each corner.
void eckmarken(report::ReportBand& band, const QString& praefix, const QRectF& feld, bool zeigen)
{
    constexpr double lang = 3.0;
    const QRectF striche[8] = {
        {feld.left(), feld.top(), lang, 0},          {feld.left(), feld.top(), 0, lang},
        {feld.right() - lang, feld.top(), lang, 0},  {feld.right(), feld.top(), 0, lang},
        {feld.left(), feld.bottom(), lang, 0},       {feld.left(), feld.bottom() - lang, 0, lang},
        {feld.right() - lang, feld.bottom(), lang, 0}, {feld.right(), feld.bottom() - lang, 0, lang},
    };
    for (int i = 0; i < 8; ++i)
        if (report::ReportElement* e = element(band, praefix + QString::number(i + 1))) {
            e->rect = striche[i];
            e->visible = zeigen;
        }
}

// Sets the line slots of a part from the top of its information section:
// headings and values at their sizes, one line of the values' spacing each.
void fliessen(report::ReportBand& band, const QStringList& zeilen, const QString& praefix, int plaetze, const QPointF& oben,
              double kopfPunkt, double wertPunkt, const QString& feldPraefix, const QSizeF& feldGroesse)
{
    const double zeile = (wertPunkt + 1) * kMmProPunkt;
    double y = oben.y();
    int platz = 1;
    bool feld = false;
    for (const QString& z : zeilen) {
        if (z == kLuecke) {
            y += zeile;
            continue;
        }
        if (z == kFeld) {
            eckmarken(band, feldPraefix, QRectF(QPointF(oben.x(), y + 0.8), feldGroesse), true);
            feld = true;
            y += feldGroesse.height() + 0.8;
            continue;
        }
        if (platz > plaetze)
            break;
        if (report::ReportElement* e = element(band, praefix + QStringLiteral("%1").arg(platz++, 2, 10, QLatin1Char('0')))) {
            const bool istKopf = z.startsWith(u'H');
            e->text = z.mid(1);
            e->font.bold = istKopf;
            e->font.size = istKopf ? kopfPunkt : wertPunkt;
            e->rect.moveTop(y);
            e->rect.setHeight(zeile);
            e->visible = true;
        }
        y += zeile;
    }
    for (; platz <= plaetze; ++platz)
        if (report::ReportElement* e = element(band, praefix + QStringLiteral("%1").arg(platz, 2, 10, QLatin1Char('0'))))
            e->visible = false;
    if (!feld)
        eckmarken(band, feldPraefix, {}, false);
}

}

QRRechnung::Daten qrDaten(const Lastschriften::Lastschrift& l, const QString& qrIban, bool mitBetrag)
{
    const auto nein = [&l](const QString& grund) {
        return std::invalid_argument((QStringLiteral("Die QR-Rechnung für \"") + l.empf
                                      + QStringLiteral("\" kann nicht gedruckt werden (Bankkonto \"") + l.ageberBank
                                      + QStringLiteral("\"): ") + grund)
                                         .toStdString());
    };
    QRRechnung::Daten d;
    const QString iban = QString(l.ageberIban).remove(u' ').toUpper();
    const QString qr = QString(qrIban).remove(u' ').toUpper();
    const QString basis = QString(l.ageberKonto).remove(u' ').remove(u'-').toUpper();
    if (!qr.isEmpty() || BankIdent::IstQRIBAN(iban)) {
        // A QR-IBAN takes only the QR reference: the 27 digits the orange slip carried.
        d.iban = qr.isEmpty() ? iban : qr;
        d.art = QRRechnung::Referenzart::QRR;
        try {
            d.referenz = ESR::referenz(l.ageberKonto);
        } catch (const std::invalid_argument& e) {
            throw nein(QString::fromUtf8(e.what()));
        }
    } else {
        d.iban = iban;
        static const QRegularExpression alnum(QStringLiteral("^[A-Z0-9]{1,21}$"));
        if (alnum.match(basis).hasMatch() && basis.count(u'0') < basis.size()) {
            d.art = QRRechnung::Referenzart::SCOR;
            d.referenz = QRRechnung::creditorReference(basis);
        }
    }
    d.kreditor = QRRechnung::Adresse::aus(l.ageber, l.ageberStr, l.ageberPlzOrt);
    if (mitBetrag && std::llround(Money::Round2(l.betrag) * 100.0) != 0)
        d.betrag = l.betrag;
    // A debtor whose address has no postcode and town is written by hand.
    const QRRechnung::Adresse schuldner = QRRechnung::Adresse::aus(l.empf, l.empfStr, l.empfPlzOrt);
    if (schuldner.vollstaendig())
        d.schuldner = schuldner;
    d.mitteilung = (Lastschriften::VZweckPraefix(l.onr, l.kstrHaben) + u' ' + l.vzweck1 + u' ' + l.vzweck2).simplified();
    const QString grund = QRRechnung::pruefen(d);
    if (!grund.isEmpty())
        throw nein(grund);
    return d;
}

std::shared_ptr<report::ReportRows> qrZeilen(Database& db, const std::vector<Lastschriften::Lastschrift>& lastschriften,
                                             bool mitBetrag)
{
    QHash<int, QString> qrIbans;
    {
        Query q(db, QStringLiteral("select NR, QRIBAN from BANKEN where QRIBAN is not null"));
        q.exec();
        while (q.next())
            qrIbans.insert(q.value(0).toInt(), q.value(1).toString().trimmed());
    }
    // All are checked before the first is made: a refused bill prints none.
    std::vector<QRRechnung::Daten> alle;
    for (const auto& l : lastschriften)
        alle.push_back(qrDaten(l, qrIbans.value(l.bankNr), mitBetrag));
    QStringList felder = kFelder;
    felder << QStringLiteral("QRTEXT") << QStringLiteral("QRBILD") << QStringLiteral("EZEILEN") << QStringLiteral("ZZEILEN")
           << QStringLiteral("WAEHRUNG") << QStringLiteral("BETRAGTEXT");
    auto rows = std::make_shared<report::ReportRows>(felder);
    for (size_t i = 0; i < lastschriften.size(); ++i) {
        const QRRechnung::Daten& d = alle[i];
        const QString text = QRRechnung::qrText(d);
        QVariantList w = werte(lastschriften[i]);
        w << text << QRRechnung::qrBild(text) << abschnitte(d, false) << abschnitte(d, true) << d.waehrung
          << (d.betrag ? QRRechnung::betragText(*d.betrag) : QString());
        rows->append(std::move(w));
    }
    return rows;
}

report::ReportBinder qrBinder(std::shared_ptr<const report::ReportRows> zeilen)
{
    return [zeilen](report::Report& r) {
        r.setDataSource(kQuelle, zeilen.get());
        r.onBeforePrint(QStringLiteral("DetailBand1"), [](report::BandPrint& bp) {
            report::Report& rep = bp.report;
            report::ReportBand& band = bp.band;
            // The receipt (62 mm) and the payment part (148 mm) below the 192 mm of the sheet's letter.
            fliessen(band, rep.value(QStringLiteral("EZEILEN")).toStringList(), QStringLiteral("E"), 18, {5, 204}, 6, 8,
                     QStringLiteral("EKD"), {52, 20});
            fliessen(band, rep.value(QStringLiteral("ZZEILEN")).toStringList(), QStringLiteral("Z"), 22, {118, 197}, 8, 10,
                     QStringLiteral("ZKD"), {65, 25});
            const QString betrag = rep.value(QStringLiteral("BETRAGTEXT")).toString();
            const QString waehrung = rep.value(QStringLiteral("WAEHRUNG")).toString();
            for (const auto& [name, text] : {std::pair{"WAEHRUNGES", waehrung}, std::pair{"BETRAGES", betrag},
                                             std::pair{"WAEHRUNGZT", waehrung}, std::pair{"BETRAGZT", betrag}})
                if (report::ReportElement* e = element(band, QLatin1String(name)))
                    e->text = text;
            // Without an amount the payer writes it into the marked fields.
            eckmarken(band, QStringLiteral("EKB"), QRectF(27, 263, 30, 10), betrag.isEmpty());
            eckmarken(band, QStringLiteral("ZKB"), QRectF(78, 264, 40, 15), betrag.isEmpty());
            if (report::ReportElement* e = element(band, QStringLiteral("QRCODE")))
                e->image = rep.value(QStringLiteral("QRBILD")).toByteArray();
        });
    };
}

}
