#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

namespace domv {

// The Swiss QR-bill: the data of its Swiss QR code in the order of the Swiss
// payment standards, their checks, and the texts and image the payment part and
// the receipt print. Addresses are structured (street, number, postcode, town,
// country in fields of their own), the only kind the code may carry since
// November 2025.
namespace QRRechnung {

struct Adresse {
    QString name, strasse, hausnummer, plz, ort;
    QString land = QStringLiteral("CH");

    // The stored "Seeweg 4a" and "8002 Zürich" split into their fields; a street
    // without a number keeps it empty, a town without a postcode gets none.
    static Adresse aus(const QString& name, const QString& strasseNr, const QString& plzOrt,
                       const QString& land = QStringLiteral("CH"));
    // Name, postcode and town: what a structured address needs.
    bool vollstaendig() const;
    // The printed lines: name, street and number, postcode and town.
    QStringList zeilen() const;
};

enum class Referenzart { QRR, SCOR, NON };
QString referenzartText(Referenzart art); // "QRR", "SCOR", "NON"

struct Daten {
    QString iban;                    // the creditor's account: QR-IBAN with QRR, else IBAN
    Adresse kreditor;
    std::optional<double> betrag;    // none: the payer writes it
    QString waehrung = QStringLiteral("CHF");
    std::optional<Adresse> schuldner; // none: the payer writes it
    Referenzart art = Referenzart::NON;
    QString referenz;                // QRR: 27 digits; SCOR: "RF" + check digits + reference
    QString mitteilung;              // unstructured message, at most 140 characters
};

// The text of the Swiss QR code: header (SPC, 0200, 1), account, creditor,
// ultimate creditor (empty), amount and currency, debtor, reference type and
// reference, message and the trailer EPD, one element a line, CR LF between
// them. Texts keep the characters the standard allows and their lengths.
QString qrText(const Daten& d);
// Empty when the data make a QR-bill, else the German reason.
QString pruefen(const Daten& d);

// The creditor reference (ISO 11649) of a reference of letters and digits:
// "RF", two check digits and the reference.
QString creditorReference(const QString& referenz);

// As printed: "1 949.75"; the IBAN and the creditor reference in groups of
// four; the QR reference in 2 + 5 × 5 digits.
QString betragText(double betrag);
QString ibanText(const QString& iban);
QString referenzText(Referenzart art, const QString& referenz);

// The Swiss QR code of the text as a PNG: the symbol without quiet zone and the
// Swiss cross in its middle, 7 of its 46 mm. Throws std::runtime_error (German)
// when the text needs a symbol larger than version 25 or the code cannot be made.
QByteArray qrBild(const QString& text, int pixelProModul = 12);

}
}
