#pragma once
#include "shell/Abrechnungsschritte.h"
#include "shell/OpeningSequence.h"

#include <QDate>
#include <QVariantMap>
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
    // "&1." of the service-charge or owners' sheet: the settlement run of the kind
    // the sheet asks for, with the sheet's title.
    void abrechnungStarten(bool weg);
    // A settlement run: TVars.AbrAuswArt set, page control and navigation bar hidden
    // while the settlement dialog ("TAbrAuswDlg" in the window registry: AbrAuswArt,
    // AbrTitel and the values handed over) runs, shown again however it ends.
    // True when the dialog closed with OK.
    bool abrechnungslauf(int art, const QString& titel, const QString& caption, QVariantMap werte = {});
    // Runs work with page control and navigation bar hidden (the reserve settlement).
    void verborgenAusfuehren(const std::function<void()>& arbeit);
    void applyStyle(const AppStyle& style);

    QDate bkVon() const { return m_bkVon; }
    QDate bkBis() const { return m_bkBis; }
    QDate bkBisPlusEins() const { return m_bkBisPlusEins; }
    QString zeitraumText() const { return m_zeitraumText; }
    int wiplzeitraum() const { return m_wiplzeitraum; } // budget year; -1 unset
    QString titelNK() const { return m_titelNK; }
    QString titelWEG() const { return m_titelWEG; }
    QString titelWIPL() const { return m_titelWIPL; }
    bool wegGemeinsam() const;  // "E/B gemeinsam"
    bool wiplGemeinsam() const; // "Eigentümer und Bewohner gemeinsam"
    bool heizkostenIntern() const { return m_heizIntern; } // step 2a is offered
    int sortierung() const;     // index of "SortCBox"
    // The budget year (this year while unset) and the budget period of the current
    // house as the budget-period dialog ("TWiplZeitDlg", Modus 0: loaded without
    // being shown) holds it; while that dialog is missing, the budget year and the
    // year before.
    int wiplJahr() const;
    Abrechnungsschritte::WiplZeitraum wiplZeitraum() const;
    // The budget-year label of step 1 ("Jahr eingeben, eingestellt ist ...").
    void setWiplJahrText(const QString& text);
    // The four budget-plan options as the controls show them.
    OpeningSequence::WiplOptionen wiplOptionen() const;
    void setWiplOptionen(const OpeningSequence::WiplOptionen& o);
    // What the page shows of `o` (and wiplOptionen then returns): of the two
    // zero-value options at most one, the narrower.
    static OpeningSequence::WiplOptionen wieAngezeigt(OpeningSequence::WiplOptionen o);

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
    bool m_heizIntern = false;
    QDate m_bkVon, m_bkBis, m_bkBisPlusEins;
    QString m_titelNK, m_titelWEG, m_titelWIPL, m_zeitraumText;
};

}
