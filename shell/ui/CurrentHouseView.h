#pragma once
#include <QObject>
#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QWidget;

namespace domv {

class CurrentHouse;
class LookupBox;
class MainMenus;
class StartPage;
class TMain;

// The current house and unit as the main window shows them: the house and unit
// captions of the quick-access bar, the house and unit fields of the classic
// layout with their lookup lists and sort orders, and the start page. Making a
// house or unit current goes through here (TMain.AktObjektSetzen); the rules
// without widgets are in CurrentHouse.
class CurrentHouseView : public QObject {
    Q_OBJECT
public:
    explicit CurrentHouseView(TMain& main);
    ~CurrentHouseView() override;

    // The captions of the quick-access bar ("cxBarHausName", "cxBarWhgName").
    QLabel* hausName() const { return m_hausName; }
    QLabel* whgName() const { return m_whgName; }
    // The house and unit fields of the classic layout, added below its icon bars
    // when that layout is first applied. Until then the texts they would show are kept.
    void buildClassicFields(MainMenus& menus);
    // The start page, made with the classic layout too, shows the kept texts at once.
    void setStartPage(StartPage* page);

    void AktObjektSetzen(int onr, int enr, bool erzwingen);
    void AktObjektAnzeigen(bool haus);
    void AktWohnungAnzeigen(int enr, QString& text);
    // Loads the current house and its administrator into the global state.
    void loadHouse();
    void loadAdministrator(int verwNr);
    int NachbarNummer(int nr, bool haus);
    void HaeuserZaehlen();
    // The start page shows the house and unit of the classic fields.
    void updateStartPage();
    // The lookup lists follow the window's size.
    void adjustToWidth(int width, int height);

    int hausSortierung() const { return m_hausSortierung; }
    int wohnungSortierung() const { return m_wohnungSortierung; }

signals:
    // A house chosen in the classic list: the booking view follows when it shows one house.
    void buchungsansichtNeuLaden();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    CurrentHouse& current();
    void fillHouseList();
    void fillUnitList();
    void houseChosen(int onr);
    void houseListClosed();
    void unitChosen(int enr);
    void chooseHouseOrder(int entry);
    void chooseUnitOrder(int entry);
    void setHausFeld(const QString& text);
    void setWhgFeld(const QString& text);

    TMain& m_main;
    std::unique_ptr<CurrentHouse> m_current;
    StartPage* m_start = nullptr;
    QLabel* m_hausName = nullptr;
    QLabel* m_whgName = nullptr;
    QString m_hausText = QStringLiteral("Liste wird geladen...");
    QString m_whgText = QStringLiteral("Liste wird geladen...");
    QLineEdit* m_hausFeld = nullptr;
    QLineEdit* m_whgFeld = nullptr;
    LookupBox* m_hausListe = nullptr;
    LookupBox* m_whgListe = nullptr;
    QMenu* m_hausSortMenu = nullptr;
    QMenu* m_whgSortMenu = nullptr;
    int m_hausSortierung = 0;
    int m_wohnungSortierung = 0;
};

}
