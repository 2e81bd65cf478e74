/*
 * Checks three table models on their own: each test fills a model with setRows and reads it back
 * through the standard QAbstractItemModel calls (rowCount, data, flags, headerData, setData) and
 * the model's own lookups. PermissionModel is also checked as a change tracker. The rows given to
 * setRows are the baseline that changedRows compares the edited rows against.
 */
#include "core/ui/CoreListModels.h"
#include <QSignalSpy>
#include <QTest>

// The list models of the staff and settings screens, without widgets.
class TestListModels : public QObject
{
    Q_OBJECT

    static Permission::Row perm(int id, const QString &form, const QString &shown, int p1, int p2, int p3)
    {
        // Builds a permission row with the three permission flags as plain ints, 0 or 1 in these
        // tests.
        Permission::Row r;
        r.id = id;
        r.폼명 = form;
        r.사용자폼명 = shown;
        r.퍼미션1 = p1;
        r.퍼미션2 = p2;
        r.퍼미션3 = p3;
        return r;
    }

private slots:
    void staffRowsShowAuthorityByName()
    {
        cls직원관리 a;
        a.담당코드 = "0000000001";
        a.담당자명 = "김영희";
        a.Uid = "kim";
        a.로그인권한 = 2;
        a.연락처1 = "010";
        a.매장코드 = "0001";
        // b copies every field of a and differs only in its code, so rowOf and code(1) can tell
        // the rows apart only by that code.
        cls직원관리 b = a;
        b.담당코드 = "0000000002";
        StaffListModel m;
        m.setRows({a, b});
        QCOMPARE(m.rowCount(), 2);
        QCOMPARE(m.columnCount(), 6);
        QCOMPARE(m.index(0, 1).data().toString(), QString("김영희"));
        // Column 3 shows a level name one above the stored authority: 로그인권한 2 is shown as level 3,
        // the same shift the login tests see.
        QCOMPARE(m.index(0, 3).data().toString(), cls직원관리::levelName(3));
        QCOMPARE(m.headerData(1, Qt::Horizontal).toString(), QString("담당자명"));
        QCOMPARE(m.rowOf("0000000002"), 1);
        QCOMPARE(m.rowOf("0000000009"), -1);
        QCOMPARE(m.code(1), QString("0000000002"));
        // A row past the end gives an empty code instead of failing.
        QCOMPARE(m.code(5), QString());
        QVERIFY(!m.index(0, 0).flags().testFlag(Qt::ItemIsEditable));
    }

    void permissionChangesAreTheRowsToSave()
    {
        PermissionModel m;
        m.setRows({perm(7, "frm거래처원장", "거래처원장", 0, 1, 1), perm(8, "frm직원관리", "", 1, 0, 1)});
        QCOMPARE(m.index(1, 0).data().toString(), QString("frm직원관리")); // no shown name: the form name
        QCOMPARE(m.index(0, 0).data(Qt::ToolTipRole).toString(), QString("frm거래처원장"));
        // Column 2 of row 0 holds 퍼미션2 = 1, so it reads Checked; columns 1 to 3 map to 퍼미션1 to
        // 퍼미션3, as the changedRows checks below confirm.
        QCOMPARE(m.index(0, 2).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
        QVERIFY(m.index(0, 1).flags().testFlag(Qt::ItemIsUserCheckable));
        QVERIFY(!m.index(0, 0).flags().testFlag(Qt::ItemIsUserCheckable));
        QVERIFY(!m.setData(m.index(0, 0), Qt::Checked, Qt::CheckStateRole));
        QVERIFY(m.changedRows().isEmpty());

        QSignalSpy changed(&m, &QAbstractItemModel::dataChanged);
        QVERIFY(m.setData(m.index(0, 1), Qt::Checked, Qt::CheckStateRole));
        QCOMPARE(changed.size(), 1);
        // Checked back and forth is no change.
        QVERIFY(m.setData(m.index(1, 3), Qt::Unchecked, Qt::CheckStateRole));
        // Row 8 ends with 퍼미션3 back at its loaded 1, so it is not reported; only row 7, whose 퍼미션1
        // went from 0 to 1, is.
        QVERIFY(m.setData(m.index(1, 3), Qt::Checked, Qt::CheckStateRole));
        const QList<Permission::Row> rows = m.changedRows();
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows[0].id, 7);
        QCOMPARE(rows[0].퍼미션1, 1);
        QCOMPARE(rows[0].퍼미션2, 1);
        QCOMPARE(rows[0].퍼미션3, 1);
        // A reload is the new starting point.
        m.setRows(m.changedRows());
        QVERIFY(m.changedRows().isEmpty());
    }

    void settingsRowsGiveTheirId()
    {
        StoreRowsModel m;
        m.setRows({{3, "0001", "본점"}, {9, "0002", "지점"}});
        QCOMPARE(m.rowCount(), 2);
        // Column 0 shows the row id as text; id(row) gives -1 for any row outside 0 to rowCount −
        // 1, as the last two checks show.
        QCOMPARE(m.index(1, 0).data().toString(), QString("9"));
        QCOMPARE(m.index(1, 2).data().toString(), QString("지점"));
        QCOMPARE(m.id(1), 9);
        QCOMPARE(m.id(-1), -1);
        QCOMPARE(m.id(2), -1);
    }
};

QTEST_GUILESS_MAIN(TestListModels)
#include "tst_listmodels.moc"
