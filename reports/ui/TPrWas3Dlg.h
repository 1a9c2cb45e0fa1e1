// "Wählen Sie einen oder mehrere Berichte": the data sheets of the house or unit
// dialog's "&Drucken". One row per sheet with its layouts from QRREPORT; the
// row's "&Bericht" menu makes, designs, renames and deletes the user's own
// layouts (the shipped ones, numbers up to 999, are only copied). Window
// "TPrWas3Dlg" of the registry.
#pragma once
#include <QByteArray>
#include <QDialog>
#include <QStringList>
#include <array>
#include <functional>
#include <optional>
#include <vector>

class QCheckBox;
class QComboBox;
class QMenu;
class QPushButton;

namespace domv {

class Database;

class TPrWas3Dlg : public QDialog {
    Q_OBJECT
public:
    explicit TPrWas3Dlg(Database& reportDb, QWidget* parent = nullptr);

    // Rows by kind (1 house, 2 unit; a unit's rows by the management kind of its
    // house), layouts loaded, each row's last index restored, shown modally, the
    // indexes stored again. Returns the modal result (mrYes print, mrOk preview,
    // mrCancel).
    int Ausfuehren(const QString& praefix, int art, int verwaltungsart);
    // The same set-up without showing (tests drive the dialog).
    void vorbereiten(const QString& praefix, int art, int verwaltungsart);
    void indexeSpeichern();

    // The layout numbers of the checked rows after confirming; empty for the others.
    std::array<QString, 4> Nummern;
    int Ergebnis = 0;

    QCheckBox* haken(int zeile) const { return m_haken[size_t(zeile)]; }
    QComboBox* auswahl(int zeile) const { return m_auswahl[size_t(zeile)]; }
    int nummer(int zeile, int index) const;

    // The row menus (zeile: the row whose menu was used).
    void Neu(int zeile);
    void Bearbeiten(int zeile);
    void Umbenennen(int zeile);
    void Loeschen(int zeile);
    // "&Drucken" (mrYes) and "&Vorschau" (mrOk).
    void Bestaetigen(int ergebnis);

    // The dialogs the menus open; tests answer them.
    std::function<std::optional<QString>(int vorlageNr)> neuerName;
    std::function<std::optional<QString>(const QString& bisher)> anderesName;
    std::function<std::optional<QByteArray>(const QByteArray& layout, const QString& caption)> gestalten;

private:
    void laden();
    int bezugsNummer() const;

    Database& m_db;
    QString m_praefix;
    int m_art = 2;
    std::array<QCheckBox*, 4> m_haken{};
    std::array<QComboBox*, 4> m_auswahl{};
    std::array<QPushButton*, 4> m_bericht{};
    std::array<std::vector<int>, 4> m_nummern;
    QPushButton* m_drucken = nullptr;
    QPushButton* m_vorschau = nullptr;
    QPushButton* m_export = nullptr;
    QPushButton* m_abbruch = nullptr;
};

}
