#pragma once

#include "analysis/DocumentQuery.h"
#include "analysis/PeriodPanel.h"
#include "widgets/WorkPage.h"

class QFrame;
class QLabel;
class QMenu;
class QPushButton;
class QRadioButton;

namespace varnhold {

class ListView;

// Page 6 of the work area: the documents of a day, a month or a year. "取出单据" lists the
// sales documents, purchase documents, price adjustments or returns of the period that the
// calendar date and the span buttons give; a right click on a listed sales, purchase or return
// document offers "查询详单", which shows its lines in the same list. 标签4 names what the list
// shows.
class DocumentQueryPage : public WorkPage {
    Q_OBJECT
public:
    explicit DocumentQueryPage(QWidget* parent = nullptr);

    void LayOut(QSize area) override;

    // 按钮24: the documents of the chosen kind and period.
    void ListDocuments();
    // The list's right click: the menu 单据查询 over a sales, purchase, return or count document.
    void OfferDocumentMenu();
    // 查询详单: the lines of the selected document.
    void ShowDocumentLines();

    DocumentListKind ListKind() const { return listKind_; }

protected:
    // The list keeps widths of its own for each kind of list it shows.
    void SaveState() override;

private:
    // Puts a list into 超级列表框9 with the widths last saved for its kind.
    void ShowList(DocumentList list);

    QFrame* panel_;              // 图片框66
    PeriodPanel period_;         // 图片框14: 月历2, span 单选框22, 单选框23, 单选框24
    QRadioButton* sales_;        // 单选框17
    QRadioButton* purchases_;    // 单选框18
    QRadioButton* adjustments_;  // 单选框12
    QRadioButton* returns_;      // 单选框28
    QRadioButton* counts_;       // 单选框29
    QPushButton* listButton_;    // 按钮24
    QLabel* kindLabel_;          // 标签4: what the list shows
    ListView* documents_;        // 超级列表框9
    QMenu* menu_;                // 单据查询

    DocumentListKind listKind_ = DocumentListKind::None;
    int listYear_ = 0;  // of the tables the list was read from
};

}  // namespace varnhold
