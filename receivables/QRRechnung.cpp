#include "receivables/QRRechnung.h"
#include "core/BankIdent.h"
#include "core/FormatBibliothek.h"
#include "core/Money.h"
#include "receivables/ESR.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <cmath>
#include <stdexcept>

namespace domv::QRRechnung {

namespace {

// The characters the Swiss QR code may carry since November 2025: Basic Latin,
// Latin-1 Supplement, Latin Extended-A, Ș ș Ț ț and the euro sign.
bool erlaubt(char32_t c)
{
    return (c >= 0x20 && c <= 0x7E) || (c >= 0xA0 && c <= 0x17F) || (c >= 0x218 && c <= 0x21B) || c == 0x20AC;
}

// A text as an element holds it: one line, the standard's characters (a letter
// with an accent it lacks keeps its letter, anything else becomes "."), at most
// `laenge` characters.
QString feld(const QString& text, int laenge)
{
    QString out;
    for (const char32_t c : text.toUcs4()) {
        if (c == u'\r' || c == u'\n' || c == u'\t') {
            out += u' ';
        } else if (erlaubt(c)) {
            out += QString::fromUcs4(&c, 1);
        } else {
            const QString zerlegt = QString::fromUcs4(&c, 1).normalized(QString::NormalizationForm_D);
            out += !zerlegt.isEmpty() && zerlegt[0].unicode() < 0x80 && erlaubt(zerlegt[0].unicode()) ? zerlegt[0] : QChar(u'.');
        }
    }
    return out.simplified().left(laenge).trimmed();
}

qint64 rappen(double betrag)
{
    return std::llround(Money::Round2(betrag) * 100.0);
}

void adresse(QStringList& z, const std::optional<Adresse>& a)
{
    if (!a) {
        for (int i = 0; i < 7; ++i)
            z << QString();
        return;
    }
    z << QStringLiteral("S") << feld(a->name, 70) << feld(a->strasse, 70) << feld(a->hausnummer, 16) << feld(a->plz, 16)
      << feld(a->ort, 35) << feld(a->land, 2);
}

}

Adresse Adresse::aus(const QString& name, const QString& strasseNr, const QString& plzOrt, const QString& land)
{
    Adresse a;
    a.name = name.simplified();
    a.land = land;
    static const QRegularExpression nummer(QStringLiteral("^(.*\\S)\\s+(\\d+\\s?[A-Za-z]?(?:\\s?[-/]\\s?\\d+[A-Za-z]?)?)$"));
    const QString s = strasseNr.simplified();
    if (const auto m = nummer.match(s); m.hasMatch()) {
        a.strasse = m.captured(1);
        a.hausnummer = m.captured(2);
    } else {
        a.strasse = s;
    }
    static const QRegularExpression plz(QStringLiteral("^(?:(CH|LI|FL)-)?(\\d{4,5})\\s+(.+)$"));
    const QString p = plzOrt.simplified();
    if (const auto m = plz.match(p); m.hasMatch()) {
        a.plz = m.captured(2);
        a.ort = m.captured(3);
        const int n = a.plz.toInt();
        if (!m.captured(1).isEmpty() ? m.captured(1) != QLatin1String("CH") : (n >= 9485 && n <= 9498))
            a.land = QStringLiteral("LI");
    } else {
        a.ort = p;
    }
    return a;
}

bool Adresse::vollstaendig() const
{
    return !name.trimmed().isEmpty() && !plz.trimmed().isEmpty() && !ort.trimmed().isEmpty();
}

QStringList Adresse::zeilen() const
{
    QStringList z{feld(name, 70)};
    const QString strasseZeile = (feld(strasse, 70) + u' ' + feld(hausnummer, 16)).trimmed();
    if (!strasseZeile.isEmpty())
        z << strasseZeile;
    z << (feld(plz, 16) + u' ' + feld(ort, 35)).trimmed();
    return z;
}

QString referenzartText(Referenzart art)
{
    switch (art) {
    case Referenzart::QRR: return QStringLiteral("QRR");
    case Referenzart::SCOR: return QStringLiteral("SCOR");
    case Referenzart::NON: break;
    }
    return QStringLiteral("NON");
}

QString qrText(const Daten& d)
{
    QStringList z{QStringLiteral("SPC"), QStringLiteral("0200"), QStringLiteral("1"), QString(d.iban).remove(u' ').toUpper()};
    adresse(z, d.kreditor);
    adresse(z, std::nullopt); // the ultimate creditor is kept for later use
    if (d.betrag) {
        const qint64 r = rappen(*d.betrag);
        z << QString::number(r / 100) + u'.' + QStringLiteral("%1").arg(r % 100, 2, 10, QLatin1Char('0'));
    } else {
        z << QString();
    }
    z << d.waehrung;
    adresse(z, d.schuldner);
    z << referenzartText(d.art) << (d.art == Referenzart::NON ? QString() : QString(d.referenz).remove(u' '));
    z << feld(d.mitteilung, 140) << QStringLiteral("EPD");
    return z.join(QStringLiteral("\r\n"));
}

QString creditorReference(const QString& referenz)
{
    const QString r = QString(referenz).remove(u' ').toUpper();
    const int rest = BankIdent::Mod97(r + QStringLiteral("RF00"));
    if (rest < 0)
        return {};
    return QStringLiteral("RF%1").arg(98 - rest, 2, 10, QLatin1Char('0')) + r;
}

QString pruefen(const Daten& d)
{
    const QString iban = QString(d.iban).remove(u' ').toUpper();
    if (iban.isEmpty())
        return QStringLiteral("Für die QR-Rechnung fehlt die IBAN des Zahlungsempfängers.");
    if (d.art == Referenzart::QRR) {
        const QString f = BankIdent::QRIBANFehler(iban);
        if (!f.isEmpty())
            return f + QStringLiteral(" Eine QR-Referenz braucht eine QR-IBAN.");
    }
    if (BankIdent::IBANPruefen(iban) != 1)
        return QStringLiteral("Die IBAN \"%1\" des Zahlungsempfängers ist ungültig.").arg(ibanText(iban));
    if (!iban.startsWith(QLatin1String("CH")) && !iban.startsWith(QLatin1String("LI")))
        return QStringLiteral("Die QR-Rechnung nimmt nur Konten in der Schweiz oder in Liechtenstein (IBAN mit CH oder LI), "
                              "nicht \"%1\".")
            .arg(ibanText(iban));
    const bool qrIban = BankIdent::IstQRIBAN(iban);
    const QString ref = QString(d.referenz).remove(u' ');
    switch (d.art) {
    case Referenzart::QRR: {
        static const QRegularExpression siebenundzwanzig(QStringLiteral("^\\d{27}$"));
        if (!siebenundzwanzig.match(ref).hasMatch() || ESR::ESRPruefziffer(ref.left(26)) != ref.right(1).toInt())
            return QStringLiteral("Die QR-Referenz \"%1\" hat nicht 27 Ziffern mit ihrer Prüfziffer.").arg(ref);
        break;
    }
    case Referenzart::SCOR: {
        static const QRegularExpression rf(QStringLiteral("^RF\\d{2}[A-Z0-9]{1,21}$"));
        if (!rf.match(ref).hasMatch() || BankIdent::Mod97(ref.mid(4) + ref.left(4)) != 1)
            return QStringLiteral("Die Creditor Reference \"%1\" ist ungültig.").arg(ref);
        [[fallthrough]];
    }
    case Referenzart::NON:
        if (qrIban)
            return QStringLiteral("Das Konto \"%1\" ist eine QR-IBAN; sie nimmt nur Zahlungen mit QR-Referenz an.")
                .arg(ibanText(iban));
        break;
    }
    if (!d.kreditor.vollstaendig())
        return QStringLiteral("Für die QR-Rechnung fehlen Name, Postleitzahl oder Ort des Zahlungsempfängers \"%1\".")
            .arg(d.kreditor.name);
    if (d.schuldner && !d.schuldner->vollstaendig())
        return QStringLiteral("Für die QR-Rechnung fehlen Name, Postleitzahl oder Ort des Zahlungspflichtigen \"%1\".")
            .arg(d.schuldner->name);
    if (d.betrag && (rappen(*d.betrag) < 1 || rappen(*d.betrag) > 99999999999LL))
        return QStringLiteral("Der Betrag %1 liegt nicht zwischen 0.01 und 999 999 999.99.").arg(betragText(*d.betrag));
    if (d.waehrung != QLatin1String("CHF") && d.waehrung != QLatin1String("EUR"))
        return QStringLiteral("Die QR-Rechnung nimmt nur Beträge in CHF oder EUR.");
    return {};
}

QString betragText(double betrag)
{
    const qint64 r = rappen(betrag);
    QString franken = QString::number(std::llabs(r) / 100);
    for (qsizetype i = franken.size() - 3; i > 0; i -= 3)
        franken.insert(i, u' ');
    return (r < 0 ? QStringLiteral("-") : QString()) + franken + u'.'
        + QStringLiteral("%1").arg(std::llabs(r) % 100, 2, 10, QLatin1Char('0'));
}

QString ibanText(const QString& iban)
{
    return BankIdent::IBANFormatieren(QString(iban).remove(u' ').toUpper());
}

QString referenzText(Referenzart art, const QString& referenz)
{
    const QString r = QString(referenz).remove(u' ');
    switch (art) {
    case Referenzart::QRR: return ESR::referenzGruppiert(r);
    case Referenzart::SCOR: {
        QString out;
        for (qsizetype i = 0; i < r.size(); i += 4)
            out += (i ? QStringLiteral(" ") : QString()) + r.mid(i, 4);
        return out;
    }
    case Referenzart::NON: break;
    }
    return {};
}

QByteArray qrBild(const QString& text, int pixelProModul)
{
    QString grund;
    // Below version 14 the Swiss cross hides the alignment pattern in the code's
    // middle (versions 14 to 20 have none there), and scanners that rely on it
    // cannot read the code.
    const std::optional<QRSymbol> s = formatBibliothek().qrSymbol(text.toUtf8(), 14, grund);
    if (!s)
        throw std::runtime_error(grund.toStdString());
    if (s->version > 25)
        throw std::runtime_error(QStringLiteral("Die Angaben der QR-Rechnung sind zu lang für den Swiss QR Code (höchstens "
                                                "Version 25).")
                                     .toStdString());
    const int seite = s->breite * pixelProModul;
    QImage bild(seite, seite, QImage::Format_Grayscale8);
    bild.fill(Qt::white);
    {
        QPainter p(&bild);
        for (int y = 0; y < s->breite; ++y)
            for (int x = 0; x < s->breite; ++x)
                if (s->dunkel[size_t(y) * size_t(s->breite) + size_t(x)])
                    p.fillRect(x * pixelProModul, y * pixelProModul, pixelProModul, pixelProModul, Qt::black);
        // The Swiss cross, 7 of the code's 46 mm: a white field, the black square
        // and the white cross of the flag (arms 6 and span 20 of its 32 parts).
        const double kreuz = seite * 7.0 / 46.0;
        const double mitte = seite / 2.0;
        const double quadrat = kreuz * 6.2 / 7.0;
        const double teil = quadrat / 32.0;
        p.fillRect(QRectF(mitte - kreuz / 2, mitte - kreuz / 2, kreuz, kreuz), Qt::white);
        p.fillRect(QRectF(mitte - quadrat / 2, mitte - quadrat / 2, quadrat, quadrat), Qt::black);
        p.fillRect(QRectF(mitte - 3 * teil, mitte - 10 * teil, 6 * teil, 20 * teil), Qt::white);
        p.fillRect(QRectF(mitte - 10 * teil, mitte - 3 * teil, 20 * teil, 6 * teil), Qt::white);
    }
    QByteArray png;
    QBuffer puffer(&png);
    puffer.open(QIODevice::WriteOnly);
    bild.save(&puffer, "PNG");
    return png;
}

}
