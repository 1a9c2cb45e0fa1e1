#pragma once
#include "crm/TerminKalenderRegeln.h"

#include <QDialog>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QStackedWidget;
class QTimeEdit;

namespace domv {

// "Terminserie": the repeat pattern of an appointment — daily, weekly, monthly or
// yearly, and how long the series runs. Works on the stored rule text; a text that
// is no rule it can show stays untouched unless a new pattern is saved.
class TerminSerieEditor : public QDialog {
    Q_OBJECT
public:
    TerminSerieEditor(const QString& regel, const QDateTime& beginn, const QDateTime& ende, QWidget* parent = nullptr);

    // After OK: the rule to store (deleted occurrences of the old rule kept).
    QString regel() const;
    // "Serie entfernen" was chosen.
    bool entfernt() const { return m_entfernt; }
    QDateTime beginn() const;
    QDateTime ende() const;
    // The pattern the controls describe.
    TerminSerie serie() const;

private:
    void zeigen(const TerminSerie& s);
    void dauerZeigen();

    QList<QDateTime> m_ausnahmen;
    bool m_entfernt = false;
    QDateEdit* m_startDatum = nullptr;
    QTimeEdit* m_start = nullptr;
    QTimeEdit* m_ende = nullptr;
    QLabel* m_dauer = nullptr;
    qint64 m_tage = 0; // days the appointment spans
    QButtonGroup* m_muster = nullptr;
    QStackedWidget* m_seiten = nullptr;
    // daily
    QRadioButton* m_taeglichJeden = nullptr;
    QSpinBox* m_taeglichTage = nullptr;
    QRadioButton* m_taeglichArbeitstag = nullptr;
    // weekly
    QSpinBox* m_wochen = nullptr;
    QList<QCheckBox*> m_wochentage;
    // monthly
    QRadioButton* m_monatTag = nullptr;
    QSpinBox* m_monatTagNr = nullptr;
    QSpinBox* m_monatIntervall = nullptr;
    QRadioButton* m_monatWochentag = nullptr;
    QComboBox* m_monatNummer = nullptr;
    QComboBox* m_monatWochentagWahl = nullptr;
    QSpinBox* m_monatIntervall2 = nullptr;
    // yearly
    QRadioButton* m_jahrTag = nullptr;
    QSpinBox* m_jahrTagNr = nullptr;
    QComboBox* m_jahrMonat = nullptr;
    QRadioButton* m_jahrWochentag = nullptr;
    QComboBox* m_jahrNummer = nullptr;
    QComboBox* m_jahrWochentagWahl = nullptr;
    QComboBox* m_jahrMonat2 = nullptr;
    // range
    QRadioButton* m_keinEnde = nullptr;
    QRadioButton* m_endetNach = nullptr;
    QSpinBox* m_anzahl = nullptr;
    QRadioButton* m_endetAm = nullptr;
    QDateEdit* m_bis = nullptr;
    QPushButton* m_entfernen = nullptr;
};

}
