#pragma once
#include <QList>
#include <QString>
#include <QStringList>

namespace domv {

// The local mail store of a staff member: below the mail root one folder per
// mailbox, each with its messages as "<id>.msg" and the index "email_index.dbi";
// "Posteingang/email_gesindex.dbi" lists the ids of every message ever fetched.
namespace MailStore {

inline const QString kIndexDatei = QStringLiteral("email_index.dbi");
inline const QString kGesIndexDatei = QStringLiteral("email_gesindex.dbi");
inline const QString kPosteingang = QStringLiteral("Posteingang");
inline const QString kGesendet = QStringLiteral("Gesendet");
inline const QString kPapierkorb = QStringLiteral("Papierkorb");

// The folder's index: a TAB-separated WIN1252 text file with CR LF line ends, a
// header line of column names and one line per message. Values are kept as the
// text the file holds; an empty text is NULL.
class Index {
public:
    // The columns in file order.
    static const QStringList& spalten();

    // A missing file gives an empty index. Header names are matched without
    // regard to case; an unknown name's values are ignored; a short line leaves
    // the missing columns empty.
    void laden(const QString& datei);
    // Writes the header and every row, replacing the file; false when it cannot be written.
    bool speichern(const QString& datei) const;

    int anzahl() const { return int(m_zeilen.size()); }
    QString wert(int zeile, const QString& spalte) const;
    void setzen(int zeile, const QString& spalte, const QString& wert);
    // Appends an empty row; its index.
    int anfuegen();
    void entfernen(int zeile);

private:
    QList<QStringList> m_zeilen; // one value per column of spalten()
};

// The fetched-id list: one id per line.
QStringList gesIndexLaden(const QString& datei);
bool gesIndexSpeichern(const QString& datei, const QStringList& ids);

// Creates "Posteingang", "Gesendet" and "Papierkorb" below an existing mail root
// where they are missing; throws std::runtime_error with the folder's path when
// one cannot be created. An empty or missing root is left alone.
void standardOrdnerAnlegen(const QString& wurzel);

}
}
