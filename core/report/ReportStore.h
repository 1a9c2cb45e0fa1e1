#pragma once
#include <QByteArray>
#include <QDate>
#include <QString>
#include <optional>
#include <vector>

namespace domv {
class Database;
class IniFile;
}

namespace domv::report {

// One row of QRREPORT without its layout text.
struct ReportEntry {
    int nr = 0;
    QString typ;
    QString name;
    QDate datum;
};

// The layouts of the report database (table QRREPORT): listing by print type,
// copies numbered from QRREPORT_NR_GEN, renaming, deleting, saving a designed
// layout, the user's default layout per type, and the shipped layouts.
class ReportStore {
public:
    explicit ReportStore(Database& db);

    static constexpr int kFirstUserNr = 1000;
    // Shipped layouts (numbers below 1000) cannot be designed, renamed or deleted.
    static bool isShipped(int nr) { return nr < kFirstUserNr; }

    // Layouts of a type by NR; withRentalVariant adds those of "TBewAbrPrMiet".
    std::vector<ReportEntry> list(const QString& typ, bool withRentalVariant = false);
    std::optional<ReportEntry> entry(int nr);
    QByteArray layoutText(int nr);

    // Appends a copy of the model's layout under a new number; returns the number.
    int createCopy(int modelNr, const QString& typ, const QString& name);
    void rename(int nr, const QString& name);
    void remove(int nr);
    void saveLayout(int nr, const QByteArray& text);

    // Default layout per type in DOMV.INI [Berichtvorein]; -1 when none.
    static QString defaultKey(const QString& typ);
    static int readDefault(const IniFile& ini, const QString& typ);
    static void writeDefault(IniFile& ini, const QString& typ, int nr);

    // Loads the layouts shipped with the program (resource folder ":/reportlayouts"
    // unless another folder is given) into QRREPORT: new numbers are inserted, a
    // stored one is replaced when the file's date is newer. Returns the rows written.
    int installShipped(const QString& folder = {});

    struct ShippedLayout {
        ReportEntry entry;
        QByteArray text;
    };
    // The shipped layout files of a folder (default: those built into the program).
    static std::vector<ShippedLayout> shippedLayouts(const QString& folder = {});

    // The layout text as stored: characters the database's WIN1252 cannot hold are
    // written as JSON escapes so that no layout loses text.
    static QByteArray toStoredText(const QByteArray& json);

private:
    Database& m_db;
};

}
