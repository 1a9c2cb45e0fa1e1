#pragma once
#include "shell/OpeningSequence.h"

#include <QDate>
#include <QWidget>
#include <functional>

class QCheckBox;
class QComboBox;
class QGridLayout;
class QLabel;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QToolBox;

namespace domv {

struct AppStyle;

// Runs a command of the main window by its ID, with the caption for its messages.
using CommandSink = std::function<void(const QString& id, const QString& caption)>;

// Notebook page 3: the settlement steps of the current house. The steps run the
// main window's commands; the page shows the sheets that the house's management
// kind needs and the settlement period of the house.
class AbrechnungenPage : public QWidget {
    Q_OBJECT
public:
    AbrechnungenPage(CommandSink sink, QWidget* parent);

    // The ribbon group "WEG", shown for owners' associations only.
    void setWegGruppe(QWidget* gruppe) { m_wegGruppe = gruppe; }
    // Sheets, period and budget year of the current house (TMain.AbrechnungenAnzeigen).
    void refresh();
    // "Bescheinigung §35a" of tenants or owners: needs a stored settlement of the house.
    void bescheinigung(bool mieter);
    // "&1." of the service-charge or owners' sheet: the settlement dialog of the
    // kind (handed in CommandCall::modus) with the page's controls hidden while it runs.
    void abrechnungStarten(bool weg);
    void applyStyle(const AppStyle& style);

    QDate bkVon() const { return m_bkVon; }
    QDate bkBis() const { return m_bkBis; }
    QDate bkBisPlusEins() const { return m_bkBisPlusEins; }
    QString zeitraumText() const { return m_zeitraumText; }
    int wiplzeitraum() const { return m_wiplzeitraum; } // budget year; -1 unset
    // The four budget-plan options as the controls show them.
    OpeningSequence::WiplOptionen wiplOptionen() const;
    void setWiplOptionen(const OpeningSequence::WiplOptionen& o);

private:
    QWidget* sheet(const QString& name, QGridLayout*& grid);
    void step(QGridLayout* g, int& row, const QString& nr, const QString& text, const QString& command, bool bold,
              const QString& hint = {}, QPushButton** button = nullptr, QLabel** label = nullptr);
    void showTitle(int sheet);

    CommandSink m_sink;
    QWidget* m_wegGruppe = nullptr;
    QToolBox* m_navigation = nullptr;
    QLabel* m_titel = nullptr;
    QTabWidget* m_seiten = nullptr;
    QWidget* m_nkSeite = nullptr;
    QWidget* m_wegSeite = nullptr;
    QWidget* m_wiplSeite = nullptr;
    QPushButton* m_heizkostenKnopf = nullptr;
    QLabel* m_heizkostenText = nullptr;
    QLabel* m_wiplJahr = nullptr;
    QRadioButton* m_wiplEigentuemer = nullptr;
    QRadioButton* m_wiplGemeinsam = nullptr;
    QRadioButton* m_wegGemeinsam = nullptr;
    QRadioButton* m_wegGetrennt = nullptr;
    QCheckBox* m_nullwerte = nullptr;
    QCheckBox* m_nichtUmlZuerst = nullptr;
    QCheckBox* m_nullKosten = nullptr;
    QComboBox* m_sortierung = nullptr;

    int m_wiplzeitraum = -1;
    QDate m_bkVon, m_bkBis, m_bkBisPlusEins;
    QString m_titelNK, m_titelWEG, m_titelWIPL, m_zeitraumText;
};

}
