/*
 * Describes every editable setting in static tables: the INI keys of this PC, the maker-side INI
 * keys, and the shop's and maker's columns of the 환경설정 row. fieldsFrom turns each table row into a
 * Field, taking section and width from the INI key definitions or the store column list.
 * FieldEditors::build lays the fields out as one scrolling form per tab, with one editor widget
 * per field kind, all indexed by key. setValue loads a value and remembers it as the original,
 * value reads the editor back in the stored type, and changed compares the two so a caller can
 * write back only what was edited.
 */
#include "core/ui/SettingFields.h"
#include "core/Settings.h"
#include "core/ui/UiStyle.h"
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QTabWidget>

using namespace Qt::Literals::StringLiterals;
using SettingFields::Field;
using SettingFields::Kind;

namespace {
// One row of a setting table, as UTF-8 C strings. An empty tip adds no extra tooltip line.
struct Meta
{
    const char *key;
    const char *label;
    Kind kind;
    const char *tab;
    const char *tip;
};

// Short aliases keep each table row on one line.
constexpr Kind F = Kind::Flag, N = Kind::Number, T = Kind::Text, P = Kind::Password, PA = Kind::Path, D = Kind::Folder,
               C = Kind::Choice, R = Kind::Real;

// INI keys of this PC.
const Meta kIni[] = {
    {"DEF_DATE_RANGE", "조회화면 기본 기간(일)", T, "일반", "조회 화면을 열 때 미리 채우는 기간"},
    {"전표연습모드", "전표 연습모드", F, "일반", "켜면 전표 화면이 아무것도 저장하지 않습니다"},
    {"프로그램시작", "시작 화면", C, "일반", "프로그램을 켜면 처음 여는 화면"},
    {"부가세계산", "부가세 계산 방식", N, "일반", ""},
    {"부가세포함여부", "단가에 부가세 포함", F, "일반", ""},
    {"도매단가사용허용", "도매단가 사용 허용", F, "일반", ""},
    {"거래처거래대상", "전표에 보일 거래처 종류", N, "일반", ""},
    {"이익제품원가", "이익 계산 원가", N, "일반", ""},
    {"BOX사용여부", "박스(BOX) 단위 사용", F, "일반", ""},
    {"발주서금액", "발주서에 금액 표시", F, "일반", ""},
    {"포스판매", "포스 판매", F, "일반", ""},
    {"포스이동", "포스 이동", N, "일반", ""},
    {"용기무게", "용기 무게", T, "일반", "저울 사용 시 빼는 용기 무게"},
    {"피씨코드", "PC 코드", T, "일반", "이 PC를 구분하는 코드"},
    {"원격접속", "원격 접속 사용", F, "일반", ""},
    {"공지사항확인", "공지사항 확인", F, "일반", ""},
    {"기초코드동기화", "기초코드 동기화", F, "일반", "체인점: 시작할 때 본사 자료를 확인"},
    {"체인점재고단가표시", "체인점 재고 단가 표시", F, "일반", ""},

    {"상품명검색법", "상품명 검색 방법", N, "검색", ""},
    {"숫자약어검색", "숫자 약어 검색", C, "검색", "터치판매 코드칸에서 바코드·코드 다음에 찾을 것"},
    {"자음검색대상", "초성 검색 대상", N, "검색", ""},
    {"자음검색대상상품", "초성 검색 대상 상품", N, "검색", ""},
    {"단계별검색반복", "단계별 검색 반복", F, "검색", ""},
    {"조제약검색허용", "조제약 검색 허용", F, "검색", ""},

    {"터치전용모드", "터치 전용 모드", F, "터치", "메인화면을 터치용 큰 버튼으로 바꿉니다"},
    {"터치자음검색", "터치 초성 검색", F, "터치", ""},
    {"터치자음조건", "터치 초성 검색 조건", N, "터치", ""},
    {"터치재고수량표시", "터치 버튼에 재고수량 표시", F, "터치", ""},
    {"터치공지사용", "터치 공지 사용", F, "터치", ""},
    {"터치공지이미지", "터치 공지 그림", PA, "터치", ""},

    {"액정모니터", "고객표시기 종류", C, "장비", ""},
    {"액정포트", "고객표시기 포트 번호", N, "장비", "1 = COM1 (/dev/ttyS0); 다른 장치는 INI [PORTS] COM1=/dev/ttyUSB0"},
    {"액정폰트", "고객표시기 글꼴", N, "장비", ""},
    {"액정문자", "고객표시기 문구", T, "장비", ""},
    {"전자저울", "전자저울 사용", F, "장비", ""},
    {"전자포트", "전자저울 포트 번호", N, "장비", ""},
    {"돈통", "돈통 사용", F, "장비", ""},
    {"돈통포트", "돈통 포트 번호", N, "장비", "직렬 돈통(종류 1, 2)의 포트; 1 = COM1"},
    {"돈통장비", "돈통 장비 종류", C, "장비", "프린터 포트 종류는 영수증 프린터나 INI [PORTS] LPT1=/dev/usb/lp0 으로 보냅니다"},
    {"프린터속도", "프린터 속도", C, "장비", "영수증 프린터와 직렬 돈통의 통신 속도 (n,8,1)"},
    {"스케너사용", "스캐너 사용", F, "장비", ""},
    {"스케너포트", "스캐너 포트 번호", N, "장비", ""},
    {"음성녹음", "음성 녹음", F, "장비", ""},
    {"프린트라이브러리", "프린트 라이브러리", T, "장비", ""},
    {"VAN주소", "카드 승인망 주소", T, "장비", "host:port"},
    {"VAN연습주소", "연습용 승인망 주소", T, "장비", "신용카드 연습모드에서 쓰는 tarvix-van-sim의 host:port (비우면 127.0.0.1:19190)"},
    {"VAN응답대기", "카드 승인 응답 대기(초)", N, "장비", "0 = 20초"},

    {"출력물", "출력물 종류", C, "영수증/명세서", "전표를 저장한 뒤 출력할 것"},
    {"영수증종류", "영수증 종류", C, "영수증/명세서", ""},
    {"영수증출력수", "영수증 출력 매수", N, "영수증/명세서", ""},
    {"세액출력", "영수증에 세액 출력", F, "영수증/명세서", ""},
    {"영수증주소", "영수증 주소", T, "영수증/명세서", ""},
    {"MSG", "영수증 하단 문구", T, "영수증/명세서", ""},
    {"영수증PORT", "영수증 프린터 포트", T, "영수증/명세서", "번호(1 = COM1), COM2, ttyUSB0 또는 /dev/ttyUSB0"},
    {"영수증프린트종류", "영수증 용지 폭", T, "영수증/명세서", "3 = 좁은 용지(32칸), 그 밖 = 넓은 용지(41칸)"},
    {"영수증공유", "공유 영수증 프린터", T, "영수증/명세서", "1 = 직렬 프린터 대신 CUPS 프린터로 출력"},
    {"영수증프린트", "영수증 프린터 이름", T, "영수증/명세서", "공유 영수증 프린터의 CUPS 이름 (비우면 기본 프린터)"},
    {"프린터상태무시", "영수증 프린터 상태 확인 안 함", F, "영수증/명세서", "상태를 알려주지 않는 직렬 프린터일 때 켭니다"},
    {"기본프린트", "기본 프린터 이름", T, "영수증/명세서", ""},
    {"거래명세메시지1", "거래명세서 문구 1", T, "영수증/명세서", ""},
    {"거래명세메시지2", "거래명세서 문구 2", T, "영수증/명세서", ""},
    {"상단여백", "명세서 위 여백", T, "영수증/명세서", ""},
    {"좌측여백", "명세서 왼쪽 여백", T, "영수증/명세서", ""},
    {"계좌번호1", "계좌번호 1", T, "영수증/명세서", "거래명세서에 인쇄"},
    {"계좌번호2", "계좌번호 2", T, "영수증/명세서", "거래명세서에 인쇄"},
    {"계좌번호3", "계좌번호 3", T, "영수증/명세서", "거래명세서에 인쇄"},
    {"useinfo", "제2 회사정보 사용", F, "영수증/명세서", "영수증과 명세서에 두 번째 회사정보를 인쇄"},
    {"폰트사이즈", "글자 크기", N, "영수증/명세서", ""},
    {"바코드출력형식", "바코드 라벨 형식", N, "영수증/명세서", ""},

    {"메인화면변경사용", "메인화면 꾸미기 사용", F, "메인화면", "켜면 아래 그림과 제목을 씁니다"},
    {"메인캡션", "창 제목 문구", T, "메인화면", ""},
    {"메인캡션제목", "바탕 제목", T, "메인화면", ""},
    {"메인바탕화면", "바탕 그림", PA, "메인화면", ""},
    {"메인마감바탕화면", "마감 후 바탕 그림", PA, "메인화면", ""},
    {"메인타이틀", "제목 그림", PA, "메인화면", ""},
    {"메인어바웃홈피", "홈페이지 주소", T, "메인화면", "프로그램 정보 화면에 표시"},
    {"메인상태표시", "상태표시줄 보이기", F, "메인화면", ""},

    {"DBTYPE", "데이타베이스 종류", C, "데이타베이스", "파일(이 PC) 또는 서버(여러 PC 공용)"},
    {"MAIN_DATABASE", "데이타 파일", PA, "데이타베이스", ""},
    {"BACKUP_DATABASE", "백업 폴더", D, "데이타베이스", ""},
    {"MDBMode", "데이타 파일이 공유 폴더에 있음", T, "데이타베이스", "1 = 네트워크 공유 폴더"},
    {"MDBID", "공유 폴더 사용자", T, "데이타베이스", ""},
    {"MDBPass", "공유 폴더 암호", P, "데이타베이스", ""},
    {"MDB_DBPASS", "데이타 파일 암호", P, "데이타베이스", ""},
    {"SqlServerName", "서버 주소", T, "데이타베이스", "host 또는 host:port"},
    {"SqlName", "데이타베이스 이름", T, "데이타베이스", ""},
    {"SqlID", "서버 사용자", T, "데이타베이스", ""},
    {"SqlPass", "서버 암호", P, "데이타베이스", ""},
    {"SqlConMode", "서버 연결 방식", T, "데이타베이스", ""},
    {"표준Path", "표준자료 경로", PA, "데이타베이스", ""},

    {"담당자", "현재 담당자", T, "기타", ""},
    {"담당자코드", "현재 담당자 코드", T, "기타", ""},
    {"TOUCH_SCREEN_SET", "터치 화면 배치", T, "기타", ""},
    {"TOUCH_BARCODE_SET", "터치 바코드 설정", T, "기타", ""},
    {"TARGET", "TARGET", N, "기타", "보관만 하는 값"},
    {"UPDATEORDER", "UPDATEORDER", T, "기타", "보관만 하는 값"},
};

// Maker-side INI keys.
const Meta kMakerIni[] = {
    {"매장등록", "이 PC에 등록된 매장코드", T, "매장 등록", "체인점 로그인 확인에 씁니다"},
    {"기초코드등록", "기초코드 등록 방식", N, "매장 등록", "1, 2 = 체인점 확인 사용"},
    {"기본직원암호", "초기 직원 암호", P, "매장 등록", "자료 초기화로 만드는 기본 직원의 암호"},
    {"DBTYPE_H", "중앙 데이타베이스 종류", C, "중앙 데이타베이스", ""},
    {"MainDataPath_H", "중앙 데이타 파일", PA, "중앙 데이타베이스", ""},
    {"MDBMode_H", "중앙 파일이 공유 폴더에 있음", T, "중앙 데이타베이스", ""},
    {"MDBID_H", "중앙 공유 폴더 사용자", T, "중앙 데이타베이스", ""},
    {"MDBPass_H", "중앙 공유 폴더 암호", P, "중앙 데이타베이스", ""},
    {"SqlServerName_H", "중앙 서버 주소", T, "중앙 데이타베이스", "host 또는 host:port"},
    {"SqlName_H", "중앙 데이타베이스 이름", T, "중앙 데이타베이스", ""},
    {"SqlId_H", "중앙 서버 사용자", T, "중앙 데이타베이스", ""},
    {"SqlPass_H", "중앙 서버 암호", P, "중앙 데이타베이스", ""},
    {"SqlConMode_H", "중앙 서버 연결 방식", T, "중앙 데이타베이스", ""},
};

// Columns of the 환경설정 row kept by the shop.
const Meta kStore[] = {
    {"OfficeName", "상호", T, "회사정보", "영수증과 명세서에 인쇄"},
    {"UserName", "대표자", T, "회사정보", ""},
    {"사업자번호", "사업자번호", T, "회사정보", ""},
    {"회사업태", "업태", T, "회사정보", ""},
    {"회사업종", "종목", T, "회사정보", ""},
    {"postNo", "우편번호", T, "회사정보", ""},
    {"Address", "주소", T, "회사정보", ""},
    {"areaNo", "지역번호", T, "회사정보", ""},
    {"telNo", "전화번호", T, "회사정보", ""},
    {"telNo2", "전화번호 2", T, "회사정보", ""},
    {"FaxNo", "팩스", T, "회사정보", ""},
    {"영문상호", "영문 상호", T, "회사정보", ""},
    {"영문주소", "영문 주소", T, "회사정보", ""},

    {"OfficeName2", "상호", T, "제2 회사정보", "PC 설정 '제2 회사정보 사용'을 켜면 인쇄"},
    {"UserName2", "대표자", T, "제2 회사정보", ""},
    {"사업자번호2", "사업자번호", T, "제2 회사정보", ""},
    {"회사업태2", "업태", T, "제2 회사정보", ""},
    {"회사업종2", "종목", T, "제2 회사정보", ""},
    {"postNo2", "우편번호", T, "제2 회사정보", ""},
    {"Address2", "주소", T, "제2 회사정보", ""},
    {"areaNo2", "지역번호", T, "제2 회사정보", ""},
    {"telNo22", "전화번호", T, "제2 회사정보", ""},
    {"telNo222", "전화번호 2", T, "제2 회사정보", ""},
    {"FaxNo2", "팩스", T, "제2 회사정보", ""},

    {"관리자로그인", "로그인 사용", F, "영업/보안", "켜면 시작할 때 로그인하고 화면마다 권한을 확인"},
    {"영업일적용", "영업일 기준 시간 사용", F, "영업/보안", ""},
    {"scStart_Time", "영업 시작 시각(시)", T, "영업/보안", ""},
    {"scEnd_Time", "영업 종료 시각(시)", T, "영업/보안", ""},
    {"타임아웃", "자동 잠금 사용", F, "영업/보안", ""},
    {"타임아웃시간", "자동 잠금 시간(분)", N, "영업/보안", ""},
    {"검색일자관리자", "조회 기간은 관리자만 변경", F, "영업/보안", ""},
    {"터치보안", "터치 화면 보안", F, "영업/보안", ""},
    {"터치매입보안", "터치 매입 보안", F, "영업/보안", ""},
    {"고객전표삭제", "고객 전표 삭제 허용", F, "영업/보안", ""},
    {"반입전표수정", "반입 전표 수정 허용", F, "영업/보안", ""},
    {"마감후자동백업", "일마감 후 자동 백업", F, "영업/보안", "켜면 일마감을 마칠 때마다 확인된 백업 파일을 만듭니다"},

    {"단가단계", "단가 관리 방식", C, "단가/할인", "메뉴 [상품단가]에 보일 단가 관리 화면"},
    {"사용단가", "사용 단가", N, "단가/할인", "1 = 부가세 없는 전표 화면"},
    {"단가종류1", "단가 종류 1", N, "단가/할인", ""},
    {"단가종류2", "단가 종류 2", N, "단가/할인", ""},
    {"상품단가수정", "상품 단가 수정 허용", F, "단가/할인", ""},
    {"판매단가수정허용", "판매 단가 수정 허용", F, "단가/할인", ""},
    {"절사", "끝전 절사", F, "단가/할인", ""},
    {"절사액", "절사 단위", N, "단가/할인", ""},
    {"절사할인", "절사 할인", F, "단가/할인", ""},
    {"절사할인액", "절사 할인 단위", N, "단가/할인", ""},
    {"판매단가자동등록", "판매단가 자동 등록", F, "단가/할인", ""},
    {"판매단가_적용률", "판매단가 적용률(%)", R, "단가/할인", ""},
    {"판매단가_적용금액", "판매단가 적용 금액", N, "단가/할인", ""},
    {"판매단가_반올림", "판매단가 반올림", N, "단가/할인", ""},
    {"판매단가_적용경우", "판매단가 적용 경우", N, "단가/할인", ""},
    {"할인자동등록", "할인 자동 등록", F, "단가/할인", ""},
    {"할인_적용률", "할인 적용률(%)", R, "단가/할인", ""},
    {"할인_적용금액", "할인 적용 금액", N, "단가/할인", ""},
    {"할인_반올림", "할인 반올림", N, "단가/할인", ""},
    {"할인_시작일", "할인 시작일", T, "단가/할인", "yyyymmdd"},
    {"할인_종료일", "할인 종료일", T, "단가/할인", "yyyymmdd"},

    {"sc포인트사용여부", "포인트 사용", F, "포인트", ""},
    {"sc체크사은점수", "사은점수 확인", T, "포인트", ""},
    {"sc적용포인트", "적립 포인트", T, "포인트", ""},
    {"sc포인트적용금액", "포인트 적립 기준 금액", T, "포인트", ""},
    {"sc1점환산금액", "1점 환산 금액", T, "포인트", ""},
    {"포인트_반올림", "포인트 반올림", N, "포인트", ""},

    {"사이즈별관리", "사이즈별 재고 관리", F, "상품/재고", "켜면 전표 화면이 사이즈별 화면으로 열립니다"},
    {"디자인별관리", "디자인별 관리", F, "상품/재고", ""},
    {"사이즈출력", "사이즈 인쇄", F, "상품/재고", ""},
    {"규격변동", "규격 변동", F, "상품/재고", ""},
    {"상품일괄입력", "상품 일괄 입력", F, "상품/재고", ""},
    {"분류구조", "분류 구조", N, "상품/재고", ""},
    {"검색분류", "검색 분류", N, "상품/재고", ""},
    {"검색분류재고", "검색 분류별 재고", F, "상품/재고", ""},
    {"매입거래처관리", "매입 거래처 관리", F, "상품/재고", ""},
    {"약품분류코드", "약품 분류 코드", N, "상품/재고", ""},
    {"신상품바코드생성", "새 상품 바코드 만들기", F, "상품/재고", ""},
    {"바코드형식", "바코드 형식", N, "상품/재고", ""},
    {"바코드국가코드", "바코드 국가코드", T, "상품/재고", ""},
    {"바코드사업자코드", "바코드 업체코드", T, "상품/재고", ""},
    {"코드별바코드분할", "코드별 바코드 분할", T, "상품/재고", ""},
    {"위탁판매점운영여부", "위탁 판매점 운영", F, "상품/재고", ""},
    {"고객거래명세", "고객 거래명세서", F, "상품/재고", ""},

    {"신용카드", "신용카드 승인 사용", F, "신용카드", ""},
    {"신용카드연습모드", "신용카드 연습모드", F, "신용카드", ""},
    {"카드출력", "카드 전표 인쇄", F, "신용카드", ""},
    {"현금영수증자동", "현금영수증 자동 발행", F, "신용카드", ""},
    {"신용본인확인", "카드 본인 확인", F, "신용카드", ""},

    {"상품조사모드", "재고조사 방식", C, "재고조사", ""},
    {"조사상품등록", "조사 중 상품 등록", F, "재고조사", ""},
    {"조사데이터검색", "조사 자료 검색", F, "재고조사", ""},
    {"조사비고저장", "조사 비고 저장", F, "재고조사", ""},
    {"조사주문단위", "조사 주문 단위", F, "재고조사", ""},
    {"조사비고", "조사 비고", T, "재고조사", ""},
    {"매입단가없는상품재고조사허용", "매입단가 없는 상품 조사 허용", F, "재고조사", ""},
};

// Maker-side columns of the 환경설정 row.
const Meta kMakerStore[] = {
    {"매장코드", "매장코드", T, "본사/체인점", ""},
    {"매장종류", "매장 종류", N, "본사/체인점", ""},
    {"기초관리", "기초 관리 방식", N, "본사/체인점", "3 = 체인점, 4 = 네트워크"},
    {"기초표준", "기초 표준", N, "본사/체인점", ""},
    {"상품표준정보", "표준 상품정보 사용", F, "본사/체인점", ""},
    {"상품표준", "상품 표준", N, "본사/체인점", ""},
    {"거래처표준", "거래처 표준", N, "본사/체인점", ""},
    {"체인점교환포함", "체인점 교환 포함", F, "본사/체인점", ""},
    {"체인점단가", "체인점 단가", N, "본사/체인점", ""},
    {"체인점포인트관리", "체인점 포인트 관리", F, "본사/체인점", ""},
    {"체인점자체매입허용", "체인점 자체 매입 허용", F, "본사/체인점", ""},
    {"USER_CODE", "사용자 코드", T, "본사/체인점", "보관만 하는 값"},
    {"운영자코드", "운영자 코드", T, "본사/체인점", ""},
    {"아이피정보", "IP 정보", T, "본사/체인점", "보관만 하는 값"},
    {"GEGO", "GEGO", N, "본사/체인점", "보관만 하는 값"},
    {"일자", "일자", T, "본사/체인점", ""},
};

// Gives the (stored value, label) pairs for a Choice editor, and an empty list for any key not
// named here. fieldsFrom calls it for every field, but only Choice editors use the result. A
// Choice key missing here gets an empty combo, into which setValue later inserts the loaded value.
QList<QPair<int, QString>> choicesFor(const QString &key)
{
    if (key == u"프로그램시작"_s)
        return {{0, u"터치판매"_s}, {1, u"매출전표"_s}, {2, u"간단메뉴"_s}, {3, u"메인화면"_s}};
    if (key == u"DBTYPE"_s || key == u"DBTYPE_H"_s)
        return {{0, u"파일 (이 PC)"_s}, {1, u"서버 (PostgreSQL)"_s}};
    if (key == u"단가단계"_s)
        return {{0, u"사용 안함"_s}, {1, u"거래처별 상품"_s}, {2, u"거래처별 할인율"_s}, {3, u"거래처별 상품종류별 단가"_s},
                {4, u"상품단가 할인율"_s}, {5, u"거래처분류별 할인율"_s}};
    if (key == u"액정모니터"_s)
        return {{0, u"사용 안함"_s}, {1, u"1형 (pr- 금액)"_s}, {2, u"2형 (PRICE / TOTAL)"_s}};
    if (key == u"돈통장비"_s)
        return {{0, u"프린터 포트 (ESC p 0 Z Z)"_s}, {1, u"직렬포트 (ESC p 0 @ P)"_s}, {2, u"직렬포트 (ESC p 0 ( 2)"_s},
                {3, u"프린터 포트 (ESC p 0 ( 2)"_s}};
    if (key == u"프린터속도"_s)
        return {{0, u"9600"_s}, {1, u"19200"_s}, {2, u"38400"_s}, {3, u"57600"_s}, {4, u"115200"_s}};
    // The stored values skip 1, so the combo row never stands for the value. setValue and value go
    // through each item's data instead: 2 sits in row 1.
    if (key == u"출력물"_s)
        return {{0, u"출력 안함"_s}, {2, u"영수증 프린터"_s}, {3, u"거래명세서 (일반 프린터)"_s}};
    if (key == u"영수증종류"_s)
        return {{0, u"영수증"_s}, {1, u"거래명세서 (도매 양식)"_s}};
    if (key == u"숫자약어검색"_s)
        return {{0, u"바코드·코드만"_s}, {1, u"약어까지"_s}, {2, u"약어와 상품명까지"_s}};
    if (key == u"상품조사모드"_s)
        return {{0, u"조사표 등록"_s}, {1, u"영업중 순차조사"_s}};
    return {};
}

// ini selects where section and width come from. For an INI key with no definition, the section
// falls back to USER_DEFINE and the width is 0, which puts no length cap on the editor. For a
// store column, the column list is scanned for a matching name, and width keeps its default when
// none matches. The tooltip always starts with the storage location, "[section] key" or
// "환경설정.key", and the table's tip, if any, goes on a second line.
QList<Field> fieldsFrom(const Meta *begin, const Meta *end, bool ini)
{
    QList<Field> out;
    for (const Meta *m = begin; m != end; ++m) {
        Field f;
        f.key = QString::fromUtf8(m->key);
        f.label = QString::fromUtf8(m->label);
        f.kind = m->kind;
        f.tab = QString::fromUtf8(m->tab);
        if (ini) {
            const IniKeyDef *d = settings().ini.find(f.key);
            f.section = d ? QString::fromUtf8(d->section) : u"USER_DEFINE"_s;
            f.width = d ? d->width : 0;
            f.tip = u"["_s + f.section + u"] "_s + f.key;
        } else {
            // Linear search for each field. No break is taken, so if names repeated, the last
            // matching column would set the width.
            for (const StoreColumnDef &c : StoreSettings::columns())
                if (f.key == QString::fromUtf8(c.name))
                    f.width = c.width;
            f.tip = u"환경설정."_s + f.key;
        }
        if (*m->tip)
            f.tip += u"\n"_s + QString::fromUtf8(m->tip);
        f.choices = choicesFor(f.key);
        out << f;
    }
    return out;
}
}

namespace SettingFields {
// Returns the table-listed fields first, in table order. Then it adds every defined key from the
// PC sections that neither the PC table nor the maker table names, in IniSettings::keys() order,
// so no PC key is left without an editor.
QList<Field> iniFields()
{
    QList<Field> out = fieldsFrom(std::begin(kIni), std::end(kIni), true);
    // Keys of the PC sections that the table above does not name still get an editor.
    static const QStringList pcSections = {u"SYSTEM"_s, u"USER_DEFINE"_s, u"PROG_DEFINE"_s, u"RECEIPT"_s, u"FUNERAL"_s,
                                           u"SUB"_s,    u"DATA"_s,        u"PRINTER"_s,     u"TmpPrivate"_s};
    static const QStringList internal = {u"xPublicProjex"_s, u"매장디비모드"_s};
    // Maker keys count as known, so a maker-side key is never offered on the PC list even when it
    // lives in a PC section.
    QStringList known;
    for (const Field &f : out)
        known << f.key;
    for (const Field &f : makerIniFields())
        known << f.key;
    for (const IniKeyDef &d : IniSettings::keys()) {
        const QString key = QString::fromUtf8(d.key);
        // A key is skipped if its section is not a PC section, if a table already shows it, or if
        // it is in the internal list.
        if (!pcSections.contains(QString::fromUtf8(d.section)) || known.contains(key) || internal.contains(key))
            continue;
        Field f;
        f.key = key;
        f.section = QString::fromUtf8(d.section);
        // These extra keys have no display name, so the label is the raw key. They all land on the
        // 기타 tab.
        f.label = key;
        f.width = d.width;
        // A key defined with width 0 is treated as numeric and gets a spin box. Any nonzero width
        // gets a line edit capped at that length.
        f.kind = d.width ? Kind::Text : Kind::Number;
        f.tab = u"기타"_s;
        f.tip = u"["_s + f.section + u"] "_s + key;
        out << f;
    }
    return out;
}

// Each call builds the list again, so widths and sections reflect the definitions at the time of
// the call.
QList<Field> makerIniFields() { return fieldsFrom(std::begin(kMakerIni), std::end(kMakerIni), true); }
QList<Field> storeFields() { return fieldsFrom(std::begin(kStore), std::end(kStore), false); }
QList<Field> makerStoreFields() { return fieldsFrom(std::begin(kMakerStore), std::end(kMakerStore), false); }

// Names the two store columns marked R in kStore, which are the only R entries in these tables.
bool isRealColumn(const QString &column) { return column == u"판매단가_적용률"_s || column == u"할인_적용률"_s; }
}

// ---- FieldEditors --------------------------------------------------------

void FieldEditors::build(const QList<Field> &fields, QTabWidget *tabs)
{
    // The tab-to-form map is local to one call. Tabs appear in the order their names first occur
    // in fields, and fields share a tab by equal tab text.
    QHash<QString, QFormLayout *> forms;
    for (const Field &f : fields) {
        QFormLayout *form = forms.value(f.tab);
        // Each tab page is a frameless QScrollArea around a page that holds the form layout.
        // widgetResizable lets the page stretch to the viewport and scroll when the form is
        // taller.
        if (!form) {
            auto *scroll = new QScrollArea(tabs);
            scroll->setWidgetResizable(true);
            scroll->setFrameShape(QFrame::NoFrame);
            auto *page = new QWidget(scroll);
            form = new QFormLayout(page);
            form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
            form->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
            form->setVerticalSpacing(8);
            scroll->setWidget(page);
            tabs->addTab(scroll, f.tab);
            forms.insert(f.tab, form);
        }
        // Editors and labels are created on the tab's page widget, which is the form layout's
        // parent.
        QWidget *parent = form->parentWidget();
        QWidget *editor = nullptr;
        QWidget *row = nullptr;
        switch (f.kind) {
        case Kind::Flag: {
            auto *c = new QCheckBox(u"사용"_s, parent);
            c->setMinimumHeight(32);
            editor = c;
            break;
        }
        case Kind::Number: {
            auto *s = new QSpinBox(parent);
            // QSpinBox clamps to this range, so setValue with a number outside it shows and
            // returns the clamped value.
            s->setRange(-999999, 99999999);
            s->setMinimumHeight(32);
            s->setMaximumWidth(160);
            editor = s;
            break;
        }
        case Kind::Real: {
            auto *s = new QDoubleSpinBox(parent);
            s->setRange(-999999, 99999999);
            s->setDecimals(2);
            s->setMinimumHeight(32);
            s->setMaximumWidth(160);
            editor = s;
            break;
        }
        case Kind::Choice: {
            auto *c = new QComboBox(parent);
            for (const auto &ch : f.choices)
                c->addItem(u"%1 - %2"_s.arg(ch.first).arg(ch.second), ch.first);
            c->setMinimumHeight(32);
            editor = c;
            break;
        }
        case Kind::Text:
        case Kind::Password:
        case Kind::Path:
        case Kind::Folder: {
            auto *e = new QLineEdit(parent);
            e->setMinimumHeight(32);
            // The length cap comes from the definition width. A width of 0 leaves the length open.
            if (f.width > 0)
                e->setMaxLength(f.width);
            // Short values get a short field.
            if (f.width > 0 && f.width <= 20 && f.kind == Kind::Text)
                e->setMaximumWidth(220);
            if (f.kind == Kind::Password)
                e->setEchoMode(QLineEdit::Password);
            editor = e;
            // Path and Folder wrap the line edit and a browse button in a row widget, and the form
            // holds the row. The line edit itself stays the registered editor, so setValue and
            // value read and write it directly.
            if (f.kind == Kind::Path || f.kind == Kind::Folder) {
                row = new QWidget(parent);
                auto *h = new QHBoxLayout(row);
                h->setContentsMargins(0, 0, 0, 0);
                e->setParent(row);
                auto *browse = new QPushButton(u"찾기…"_s, row);
                // The button's object name is the key with the "cmd찾기_" prefix, so it is told
                // apart from the editor, whose object name is the bare key.
                browse->setObjectName(u"cmd찾기_"_s + f.key);
                browse->setMinimumHeight(32);
                h->addWidget(e, 1);
                h->addWidget(browse);
                const bool folder = f.kind == Kind::Folder;
                // The line edit is the connection context, so the connection ends when the editor
                // is destroyed. The dialog starts at the current text. A cancelled dialog returns
                // an empty path and leaves the text as it was.
                QObject::connect(browse, &QPushButton::clicked, e, [e, folder] {
                    const QString path = folder ? QFileDialog::getExistingDirectory(e, u"폴더 선택"_s, e->text())
                                                : QFileDialog::getOpenFileName(e, u"파일 선택"_s, e->text());
                    if (!path.isEmpty())
                        e->setText(path);
                });
            }
            break;
        }
        }
        // Editors are named by key, so they can also be found through findChild. The label is the
        // buddy and carries the same tooltip.
        editor->setObjectName(f.key);
        editor->setToolTip(f.tip);
        auto *label = new QLabel(f.label, parent);
        label->setToolTip(f.tip);
        label->setBuddy(editor);
        form->addRow(label, row ? row : editor);
        // m_order keeps the fields in build order, while the two hashes give lookup by key.
        m_editors.insert(f.key, editor);
        m_fields.insert(f.key, f);
        m_order << f.key;
    }
}

// The returned pointer points into m_fields. Another build inserts into that hash and can move its
// entries, so the pointer is not kept across such a call.
const Field *FieldEditors::field(const QString &key) const
{
    const auto it = m_fields.constFind(key);
    return it == m_fields.constEnd() ? nullptr : &it.value();
}

// Unknown keys are ignored and record no original. Otherwise the value is stored as given,
// untrimmed and unconverted, as the baseline that changed() compares against.
void FieldEditors::setValue(const QString &key, const QVariant &v)
{
    QWidget *w = m_editors.value(key);
    const Field *f = field(key);
    if (!w || !f)
        return;
    m_original.insert(key, v);
    switch (f->kind) {
    case Kind::Flag:
        // Any nonzero number checks the box. value() keeps that exact number when the box is left
        // as it was.
        static_cast<QCheckBox *>(w)->setChecked(v.toInt() != 0);
        break;
    case Kind::Number:
        static_cast<QSpinBox *>(w)->setValue(v.toInt());
        break;
    case Kind::Real:
        static_cast<QDoubleSpinBox *>(w)->setValue(v.toDouble());
        break;
    // If the loaded value has no item, it gets a new item labelled only with its number and is
    // selected. For example, 출력물 = 1 adds "1" with data 1, so value() returns 1 and changed()
    // reports nothing.
    case Kind::Choice: {
        auto *c = static_cast<QComboBox *>(w);
        int i = c->findData(v.toInt());
        if (i < 0) {
            // A value the list does not know stays selectable as it is.
            c->addItem(QString::number(v.toInt()), v.toInt());
            i = c->count() - 1;
        }
        c->setCurrentIndex(i);
        break;
    }
    // Text, Password, Path and Folder all use the QLineEdit made in build. The casts rely on build
    // having created the widget for the same kind.
    default:
        static_cast<QLineEdit *>(w)->setText(v.toString());
        break;
    }
}

// Reads the editor back in the type the kind stores: int for flags, numbers and choices, double
// for Real, and trimmed text for the line-edit kinds. An unknown key gives an invalid QVariant.
QVariant FieldEditors::value(const QString &key) const
{
    QWidget *w = m_editors.value(key);
    const Field *f = field(key);
    if (!w || !f)
        return {};
    switch (f->kind) {
    // An unchanged box returns the original number rather than 1. For example, an original 2 that
    // is still checked returns 2, unchecked returns 0, and an original 0 that is now checked
    // returns 1. With no original, orig is 0, so the result is simply 1 or 0.
    case Kind::Flag: {
        const bool on = static_cast<QCheckBox *>(w)->isChecked();
        const int orig = m_original.value(key).toInt();
        if (on == (orig != 0) && m_original.contains(key))
            return orig;
        return on ? 1 : 0;
    }
    case Kind::Number:
        return static_cast<QSpinBox *>(w)->value();
    case Kind::Real:
        return static_cast<QDoubleSpinBox *>(w)->value();
    case Kind::Choice:
        return static_cast<QComboBox *>(w)->currentData().toInt();
    default:
        return static_cast<QLineEdit *>(w)->text().trimmed();
    }
}

// Compares the current value with the original by kind. A key never passed to setValue compares
// against an empty original, which reads as 0 or "".
bool FieldEditors::changed(const QString &key) const
{
    const QVariant v = value(key);
    const QVariant o = m_original.value(key);
    const Field *f = field(key);
    if (!f)
        return false;
    // Adding 1 to both sides is needed because qFuzzyCompare cannot compare against 0. With the
    // shift, 0.0 against 0.0 compares 1.0 with 1.0 and counts as unchanged.
    if (f->kind == Kind::Real)
        return !qFuzzyCompare(1.0 + v.toDouble(), 1.0 + o.toDouble());
    if (f->kind == Kind::Flag || f->kind == Kind::Number || f->kind == Kind::Choice)
        return v.toInt() != o.toInt();
    // The original is trimmed as well, because value() trims. A stored " abc" shown untouched
    // reads back as "abc" and is not reported as changed.
    return v.toString() != o.toString().trimmed();
}
