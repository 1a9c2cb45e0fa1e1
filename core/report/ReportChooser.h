#pragma once
#include "core/report/ReportStore.h"

#include <QString>
#include <functional>
#include <optional>
#include <vector>

namespace domv {
class Database;
class IniFile;
}

namespace domv::report {

// What the report chooser does without its window: the list of layouts of a
// print type, the highlighted row, the default per type, and the checks and
// messages of design, new, rename and delete.
class ReportChooser {
public:
    ReportChooser(Database& reportDb, IniFile& userIni);

    // Loads the layouts of a type and highlights the stored default (first row when
    // it no longer exists). rentalVariant: a tenants' settlement of a rental-only house.
    void LoadBerichte(const QString& typ, bool rentalVariant = false);
    void reload();
    // The settlement rule: a tenants' service-charge settlement (kind 1) of a
    // rental-only house (management kind 0) offers the "TBewAbrPrMiet" layouts
    // beside those of "TBewAbrPr".
    static bool rentalVariantFor(const QString& typ, int abrAuswArt, int objektArt);

    const QString& BerichtTyp() const { return m_typ; }
    const std::vector<ReportEntry>& entries() const { return m_entries; }
    int currentIndex() const { return m_current; }
    void setCurrentIndex(int index);
    bool locate(int nr);
    const ReportEntry* current() const;
    QByteArray currentLayoutText();

    bool RueckgabeModus = false;
    int BerichtNr = 0;
    QString BerichtName;

    // Checks before the designer opens on the current layout; shows the message and
    // returns false when it may not.
    bool canDesign();
    // New layout from a model; false (with the warning) when the list is empty.
    bool canCreateNew();
    // Validation of the "new layout" dialog; empty when the input is complete.
    static QString newLayoutProblem(const QString& name, int modelIndex);
    // Appends the copy and highlights it; returns its number.
    int createNew(int modelNr, const QString& name);
    // Rename: askName shows the input box preset with the name and returns nullopt
    // on cancel. True when the name was changed.
    bool rename(const std::function<std::optional<QString>(const QString& current)>& askName);
    // Delete after the confirmation. True when the row was deleted.
    bool remove();
    void saveCurrentLayout(const QByteArray& text);

    // Closing: the highlighted layout becomes the type's default even on cancel.
    void close();

    static const QString kMsgShipped;

private:
    Database& m_db;
    IniFile& m_ini;
    ReportStore m_store;
    QString m_typ;
    bool m_rental = false;
    std::vector<ReportEntry> m_entries;
    int m_current = -1;
};

}
