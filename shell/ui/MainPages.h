#pragma once
#include <QComboBox>
#include <QLabel>
#include <QWidget>
#include <functional>

class QCheckBox;
class QGridLayout;
class QMenu;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTableView;
class QToolBox;
class QToolButton;

namespace domv {

// A label that runs a command when clicked and is underlined under the mouse.
class CommandLabel : public QLabel {
    Q_OBJECT
public:
    CommandLabel(const QString& text, bool bold, QWidget* parent);
signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void enterEvent(QEnterEvent* e) override;
    void leaveEvent(QEvent* e) override;

private:
    bool m_bold;
};

// A lookup box that reports when its list opens (to fill it) and closes.
class LookupBox : public QComboBox {
    Q_OBJECT
public:
    using QComboBox::QComboBox;
    void showPopup() override;
    void hidePopup() override;
    bool popupOffen() const { return m_offen; }
signals:
    void initPopup();
    void closeUp();

private:
    bool m_offen = false;
};

using CommandSink = std::function<void(const QString& name, const QString& caption)>;

// Notebook page 3: the settlement steps of the current house.
class AbrechnungenPage : public QWidget {
    Q_OBJECT
public:
    AbrechnungenPage(CommandSink sink, QWidget* parent);

    QToolBox* dxNavBarListen = nullptr;
    QLabel* AbrTitelLabel = nullptr;
    QTabWidget* cxPageControlAbr = nullptr;
    QWidget* cxTabSheetNK = nullptr;
    QWidget* cxTabSheetWG = nullptr;
    QWidget* cxTabSheetWIPL = nullptr;
    QPushButton* cxButton2a = nullptr;
    QLabel* Label2a = nullptr;
    QLabel* WiplLabel1 = nullptr;
    QRadioButton* WiplEigRadioButton = nullptr;
    QRadioButton* WiplBewRadioButton = nullptr;
    QRadioButton* WEG_EBGemeinsamRadioButton = nullptr;
    QRadioButton* WEG_EBgetrenntRadioButton = nullptr;
    QCheckBox* NullWCheckBox = nullptr;
    QCheckBox* NichtUmlZuerstCheckBox = nullptr;
    QCheckBox* cbNullWGKosten = nullptr;
    QComboBox* SortCBox = nullptr;

private:
    QWidget* sheet(const QString& name, QGridLayout*& grid);
    void step(QGridLayout* g, int& row, const QString& nr, const QString& text, const QString& command, bool bold,
              const QString& hint = {}, QPushButton** button = nullptr, QLabel** label = nullptr);
    CommandSink m_sink;
};

// Notebook page 1 of the classic layout: the recent bookings.
class BuchAnsichtPage : public QWidget {
    Q_OBJECT
public:
    explicit BuchAnsichtPage(QWidget* parent);

    QWidget* StatusBuchPanel = nullptr;
    QToolButton* BuchAnsichtSpeedButton = nullptr;
    QComboBox* BuchAnsichtComboBox = nullptr;
    QComboBox* AnzTageBuchCBox = nullptr;
    QToolButton* AktHausSpeedButton = nullptr;
    QToolButton* AlleHausSpeedButton = nullptr;
    QLabel* AktBuchStatusLabel = nullptr;
    QTableView* AktBuchDBGrid = nullptr;
    QLabel* LeerLabel = nullptr;
    QMenu* BuchAnsichtPopupMenu = nullptr;

protected:
    void resizeEvent(QResizeEvent* e) override;
};

// Notebook page 0 of the classic layout: the start page behind the search results.
class StartPage : public QWidget {
    Q_OBJECT
public:
    explicit StartPage(QWidget* parent);
    QLabel* HausLabel = nullptr;
    QLabel* WhgLabel = nullptr;
};

// Stands in the host panel for a page whose subsystem has not registered it.
class PlaceholderPage : public QWidget {
    Q_OBJECT
public:
    PlaceholderPage(const QString& title, const QString& icon, QWidget* parent);
};

}

namespace domv {
class Dataset;
// Stand-in of the master-data page until its subsystem registers it: the house
// and unit lists whose cursors make a house and unit current.
class HausListenPage : public QWidget {
    Q_OBJECT
public:
    HausListenPage(Dataset& haeuser, Dataset& einheiten, QWidget* parent);
    QTableView* HausGrid = nullptr;
    QTableView* EinhGrid = nullptr;
};
}
