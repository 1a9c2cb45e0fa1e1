// "Hilfe": the help page of the ribbon tab "Hilfe" and, stand-alone, the
// information window of "&Info...". It shows where the program, the database and
// the user's data live, the program's date and the settings of the automatic
// service-file check; embedded it offers tutorial topics, the PDF manuals and the
// maker's video page in its navigation bar.
#pragma once
#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;

namespace domv {

class THilfeForm : public QDialog {
    Q_OBJECT
public:
    // Stand-alone: dialog border, no navigation bar, "Fenster schließen".
    explicit THilfeForm(QWidget* owner);
    // Embedded in the main window's host panel: navigation bar, no close button.
    THilfeForm(QWidget* owner, QWidget* host);
    // Writes the update-check settings back to DOMV.INI.
    ~THilfeForm() override;

    // TMain.Info1Click: the stand-alone window, shown modally and destroyed.
    static int InfoZeigen(QWidget* owner);

    bool Eingebettet = false;

    // The set-up on showing (information page, update-check settings).
    void Anzeigen();
    void ServiceClick();

protected:
    void showEvent(QShowEvent* e) override;

private:
    void aufbauen();
    void navigationAufbauen();
    void navigationGeklickt(QTreeWidgetItem* item);

    QTreeWidget* m_navigation = nullptr;
    QLabel* m_logo = nullptr;
    QLabel* m_produkt = nullptr;
    QLabel* m_version = nullptr;
    QTabWidget* m_seiten = nullptr;
    QLabel* m_installiert = nullptr;
    QLabel* m_datenbank = nullptr;
    QLabel* m_lokaleDaten = nullptr;
    QLabel* m_nachweise = nullptr;
    QLabel* m_programmDatum = nullptr;
    QCheckBox* m_websuche = nullptr;
    QComboBox* m_wieOft = nullptr;
    QPushButton* m_service = nullptr;
    QPushButton* m_modulInfo = nullptr;
    QPushButton* m_modulInfo2 = nullptr;
    QPushButton* m_schliessen = nullptr;
    bool m_einstellungenGelesen = false;
    int m_wieOftGelesen = 1;
};

}
