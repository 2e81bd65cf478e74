// Table definitions of the store database, one block per table.
#include "core/SchemaText.h"

// Returns a string literal with static storage, so the pointer stays valid for the whole run;
// Schema::tables() parses it once, as UTF-8.
const char* schemaText()
{
    // The raw string uses the SCHEMA delimiter, so quotes and parentheses need no escaping. Edits
    // here take effect through Schema::sync at the next start. New tables and columns are created,
    // but removed or retyped columns are left unchanged, and a renamed column is added as a new
    // one. An 'A' column added to an existing table is skipped. Reordering the columns of an INDEX
    // or UNIQUE line creates another index, and the old one remains.
    return R"SCHEMA(
# Format: TABLE name, then one column per line (two spaces, name, type letter),
# then KEY / INDEX / UNIQUE lines. A line OWNER module names the source folder
# (src/<module>) whose code alone writes the tables that follow; other modules
# call its functions. Types: T text, I integer, L 64-bit integer,
# M money (BIGINT of 1/10000 won), R real, A key numbered by the database. Dates "yyyymmdd" and date-times are T.
# Views built at run time (월별집계질의, 인트_사, T_임시판매, V_제품코드) and the
# local print tables (printTmp, 공통질의) are not part of this schema.

OWNER core
# shop settings row (ID plus the 107 columns of the insert template, in order)
TABLE 환경설정
  ID A
  OfficeName T
  postNo T
  areaNo T
  Address T
  telNo T
  telNo2 T
  FaxNo T
  회사업종 T
  회사업태 T
  사업자번호 T
  UserName T
  영업일적용 I
  scStart_Time T
  scEnd_Time T
  관리자로그인 I
  sc체크사은점수 T
  sc적용포인트 T
  sc포인트사용여부 I
  sc포인트적용금액 T
  sc1점환산금액 T
  단가단계 I
  단가종류1 I
  단가종류2 I
  사용단가 I
  GEGO I
  상품표준정보 I
  USER_CODE T
  운영자코드 T
  매장종류 I
  터치매입보안 I
  거래처표준 I
  상품표준 I
  아이피정보 T
  기초관리 I
  기초표준 I
  일자 T
  상품단가수정 I
  고객전표삭제 I
  판매단가수정허용 I
  디자인별관리 I
  절사할인 I
  절사할인액 I
  타임아웃 I
  타임아웃시간 I
  검색분류 I
  약품분류코드 I
  매입거래처관리 I
  규격변동 I
  위탁판매점운영여부 I
  절사 I
  절사액 I
  사이즈출력 I
  매입단가없는상품재고조사허용 I
  OfficeName2 T
  postNo2 T
  areaNo2 T
  Address2 T
  telNo22 T
  telNo222 T
  FaxNo2 T
  회사업종2 T
  회사업태2 T
  사업자번호2 T
  UserName2 T
  반입전표수정 I
  상품일괄입력 I
  코드별바코드분할 T
  상품조사모드 I
  신용카드 I
  신용카드연습모드 I
  카드출력 I
  현금영수증자동 I
  신용본인확인 I
  조사상품등록 I
  조사데이터검색 I
  조사비고저장 I
  조사주문단위 I
  조사비고 T
  분류구조 I
  신상품바코드생성 I
  판매단가자동등록 I
  판매단가_적용률 R
  판매단가_적용금액 I
  판매단가_반올림 I
  판매단가_적용경우 I
  할인자동등록 I
  할인_적용률 R
  할인_적용금액 I
  할인_반올림 I
  할인_시작일 T
  할인_종료일 T
  영문상호 T
  영문주소 T
  포인트_반올림 I
  터치보안 I
  검색분류재고 I
  검색일자관리자 I
  체인점교환포함 I
  체인점단가 I
  매장코드 T
  체인점포인트관리 I
  체인점자체매입허용 I
  사이즈별관리 I
  바코드형식 I
  바코드국가코드 T
  바코드사업자코드 T
  고객거래명세 I
# not in the insert template: the touch notice text written by the touch screen
  터치공지 T
# not in the insert template: a verified backup after each daily closing (0 off, 1 on)
  마감후자동백업 I
KEY ID
INDEX 매장코드

OWNER core
# staff, administrators, permissions
TABLE 직원관리
  담당코드 T
  담당자명 T
  Uid T
  Upsw T
  로그인권한 I
  연락처1 T
  연락처2 T
  Up_Date T
  매장코드 T
KEY 담당코드
INDEX Uid

TABLE 관리자
  관리자코드 T
  관리자명 T
  관리자암호 T
  관리자권한 I
KEY 관리자코드

TABLE 로그인퍼미션
# id is assigned by the database on insert (rows are inserted without it)
  id A
  폼명 T
  사용자폼명 T
  퍼미션1 I
  퍼미션2 I
  퍼미션3 I
  매장코드 T
KEY id
INDEX 폼명
INDEX 매장코드

OWNER partners
# salespeople assigned to partners (by the partner screens)
TABLE 영업사원
  직원코드 T
  거래처코드 T
  적용시작일 T
  Del_Chk I
INDEX 거래처코드 적용시작일
INDEX 직원코드

OWNER core
# failed logins per target ("service", "staff:" + staff code, "unknown"),
# kept in the store database so a restart or another PC does not reset them
TABLE 로그인실패
  대상 T
  실패횟수 I
  잠금초 I
  잠금해제 T
  최종실패 T
KEY 대상

OWNER core
# patch history and system tables kept by every initialization
TABLE PATCH_HIST
  날짜 T
  번호 I
  KV_Ver T
  KV_ETC T
  KV_GUBUN I
  KV_Date T
KEY 날짜 번호
INDEX KV_Ver 날짜
INDEX KV_ETC

TABLE 시스템정보
# guessed
  항목코드 T
  항목명 T
  내용 T
  Up_Date T
KEY 항목코드

TABLE CONFIG_SYS
# guessed
  항목 T
  설정값 T
  비고 T
  Up_Date T
KEY 항목

TABLE 신용전문구분코드
# guessed
  전문구분코드 I
  요청코드 T
  명칭 T
  비고 T
KEY 전문구분코드

TABLE 우편번호
# guessed
  일련번호 I
  우편번호 T
  시도 T
  구군 T
  동 T
  리 T
  번지 T
  주소 T
KEY 일련번호
INDEX 우편번호
INDEX 동

OWNER slips
# headers and lines
TABLE 전표마스터
  작업일자 T
  전표번호 T
  거래처코드 T
  거래금액 M
  전표종류 I
  현금 M
  카드 M
  할인 M
  송금 M
  미대금 M
  결제 M
  비고 T
  매장코드 T
  담당코드 T
  거래시간 T
  마감일자 T
  전표CHK I
  Del_Chk I
  Up_Date T
  UP_Count I
  Chk_Memo T
  ETC_CHK I
  단가구분 I
  조정전표사유 I
  창고작업일자 T
  창고전표번호 T
  피씨명 T
  받은돈 M
  거스름돈 M
  음성경로 T
  영업사원코드 T
  재고단가여부 I
  송신일자 T
KEY 작업일자 전표번호
INDEX 거래처코드 작업일자
INDEX 매장코드 작업일자
INDEX 전표종류 작업일자
INDEX 거래시간
INDEX 마감일자

TABLE 입출상품
  작업일자 T
  전표번호 T
  일련번호 I
  제품코드 T
  제품명 T
  수량 R
  BOX수량 R
  단가 M
  세액 M
  제품분류 T
  가격분류 T
  단가구분 I
  거래단가 M
  비고 T
  Del_Chk I
  UP_Date T
  UP_Count I
  Chk_Memo T
  거래금액 M
  규격 T
  유효기간 T
  유효기간비고 T
  전표종류 I
  전재고 R
  현재고 R
  재고단가 M
  이익금 M
  매장코드 T
  재고단가여부 I
  사이즈번호 I
  단가_부가세포함 M
KEY 작업일자 전표번호 일련번호
INDEX 제품코드 작업일자 전표번호 일련번호
INDEX 전표종류 작업일자

OWNER slips
# held slips
TABLE 임시전표마스터
  작업일자 T
  전표번호 T
  거래처코드 T
  거래금액 M
  전표종류 I
  현금 M
  카드 M
  할인 M
  송금 M
  미대금 M
  결제 M
  비고 T
  매장코드 T
  담당코드 T
  거래시간 T
  마감일자 T
  전표CHK I
  Del_Chk I
  Up_Date T
  UP_Count I
  Chk_Memo T
  ETC_CHK I
KEY 작업일자 전표번호
INDEX 전표CHK 작업일자

TABLE 임시입출상품
  작업일자 T
  전표번호 T
  일련번호 I
  제품코드 T
  제품명 T
  수량 R
  BOX수량 R
  단가 M
  제품분류 T
  가격분류 T
  거래단가 M
  단가구분 I
  비고 T
  Chk_Memo T
  Del_Chk I
  Up_Date T
  UP_Count I
# line amount, VAT and store code as on 입출상품 (read when a held slip is loaded)
  거래금액 M
  세액 M
  매장코드 T
KEY 작업일자 전표번호 일련번호

OWNER slips
# warehouse slips and warehouse stock history
TABLE 창고입출전표
  작업일자 T
  전표번호 T
  담당자코드 T
  이동구분 I
  작업사유 T
  작성일자 T
  전표참조키 T
  거래처코드 T
  매장코드 T
  Del_Chk I
# change stamps by convention
  Up_Date T
  UP_Count I
  Chk_Memo T
KEY 작업일자 전표번호
INDEX 전표참조키
INDEX 거래처코드

TABLE 창고입출상품
  작업일자 T
  전표번호 T
  일련번호 I
  제품코드 T
  이동수량 R
  비고 T
  제품명 T
  매장코드 T
  Del_Chk I
# change stamps by convention
  Up_Date T
  UP_Count I
  Chk_Memo T
KEY 작업일자 전표번호 일련번호
INDEX 제품코드 작업일자

TABLE 창고재고이력
  변경일자 T
  제품코드 T
  반입 R
  반출 R
  재고수량 R
  변경CHK T
KEY 변경일자 제품코드
INDEX 제품코드 변경일자

OWNER slips
# online-shop order link (store network exchange)
TABLE 쇼핑몰전표
  주문일자 T
  전표번호 T
  kv전표번호 T
# guessed: store and change stamps
  매장코드 T
  Del_Chk I
  Up_Date T
INDEX 주문일자 전표번호
INDEX kv전표번호

OWNER products
# store product master, per-store values, catalogue
TABLE 사용상품
  제품코드 T
  구분키 T
  제품명 T
  사용자코드 T
  제품분류 T
  가격분류 T
  포장수량 R
  규격 T
  입고단가 M
  도매단가 M
  소매단가 M
  적정재고 R
  안전재고 R
  재고수량 R
  창고수량 R
  바코드 T
  바코드구분 I
  약어 T
  제조사 T
  최근매입처 T
  상품위치 T
  창고위치 T
  판매수량 R
  포장단가 M
  Chk_Memo T
  Del_Chk I
  UP_Count I
  자음검색여부 I
  조제약여부 I
  연합회코드 T
  선택 I
  기본단가 M
  박스단가 M
  적재자동계산 I
  디자인명 T
  매입거래처 T
  향정 I
  주문단위 R
  할인판매 I
  바코드캡션 T
  출고단위 T
  평균단가 M
  최근매입일 T
  최근매입수량 R
  최근조사일 T
  Up_Date T
# store code by convention
  매장코드 T
KEY 제품코드
INDEX 바코드
INDEX 사용자코드
INDEX 약어
INDEX 구분키
INDEX 제품명
INDEX 제품분류
INDEX 가격분류
INDEX 디자인명

TABLE 인트_사용상품
  매장코드 T
  제품코드 T
  소매단가 M
  도매단가 M
  기본단가 M
  입고단가 M
  재고수량 R
  창고수량 R
  적정재고 R
  안전재고 R
  상품위치 T
  창고위치 T
  판매수량 R
  평균단가 M
  최근매입처 T
  최근매입일 T
  최근매입수량 R
  최근조사일 T
  선택 I
  박스단가 M
  적재자동계산 I
  포장단가 M
  자음검색여부 I
  매입거래처 T
KEY 매장코드 제품코드
INDEX 제품코드

TABLE 제품
  제품코드 T
  구분키 T
  제품명 T
  사용자코드 T
  제품분류 T
  가격분류 T
  포장수량 R
  규격 T
  입고단가 M
  도매단가 M
  소매단가 M
  적정재고 R
  안전재고 R
  재고수량 R
  창고수량 R
  바코드 T
  바코드구분 I
  약어 T
  제조사 T
  최근매입처 T
  상품위치 T
  창고위치 T
  판매수량 R
  포장단가 M
  Chk_Memo T
  Del_Chk I
  UP_Count I
  자음검색여부 I
  조제약여부 I
  연합회코드 T
  선택 I
  기본단가 M
  박스단가 M
  적재자동계산 I
  디자인명 T
  매입거래처 T
  향정 I
  주문단위 R
  할인판매 I
  바코드캡션 T
  출고단위 T
  평균단가 M
  최근매입일 T
  최근매입수량 R
  최근조사일 T
  Up_Date T
# store code by convention
  매장코드 T
KEY 제품코드
INDEX 바코드
INDEX 사용자코드
INDEX 약어
INDEX 구분키
INDEX 제품명

TABLE 제품정보
  제품코드 T
  이월수량 R
  매입단가 M
  재고단가 M
  최근매입일 T
  최근매입처 T
  최근매입수량 R
  이월일자 T
  창고이월 R
# guessed: store and change stamp
  매장코드 T
  Up_Date T
KEY 제품코드

TABLE 확장바코드
  바코드코드 T
  바코드구분 T
  제품코드 T
  바코드 T
  포장수량 R
  판매단가 M
  Del_Chk I
KEY 바코드코드
INDEX 바코드
INDEX 제품코드

TABLE 상품별할인율
  제품코드 T
  적용시작일 T
  할인율 R
INDEX 제품코드 적용시작일

TABLE 바로가기상품
# 일련번호 is assigned by the database on insert (rows are inserted without it)
  일련번호 A
  상품코드 T
  출력순서 I
KEY 일련번호
INDEX 상품코드
INDEX 출력순서

OWNER products
# classification, price classes, code hierarchy
TABLE 상품분류코드
  분류코드 T
  분류명칭 T
  비고 T
  Del_Chk I
  작업일자 T
  관리자_memo T
  변경시간 T
INDEX 분류코드
INDEX 분류명칭

TABLE 상품구분코드
  구분코드 T
  구분명칭 T
  비고 T
  Del_Chk I
  작업일자 T
  관리자_memo T
  변경시간 T
INDEX 구분코드
INDEX 구분명칭

TABLE 코드마스터
  분류키 T
  분류명 T
  사용구분 I
  비고 T
  순서 I
  Del_Chk I
  바코드 T
  수용코드 T
  UP_DATE T
KEY 분류키
INDEX 분류명

TABLE 코드대분류
  분류키 T
  분류명 T
  사용구분 I
  비고 T
  순서 I
  Del_Chk I
  바코드 T
  수용코드 T
  UP_DATE T
KEY 분류키
INDEX 분류명

TABLE 코드중분류
  분류키 T
  분류명 T
  사용구분 I
  비고 T
  순서 I
  Del_Chk I
  바코드 T
  수용코드 T
  UP_DATE T
KEY 분류키
INDEX 분류명

TABLE 코드소분류
  분류키 T
  분류명 T
  사용구분 I
  비고 T
  순서 I
  Del_Chk I
  바코드 T
  수용코드 T
  UP_DATE T
KEY 분류키
INDEX 분류명

OWNER partners
# master, per-store figures, details, codes, assignments
TABLE 거래처마스터
  거래처코드 T
  거래처명 T
  우편번호 T
  지역번호 T
  전화번호 T
  팩스번호 T
  주소 T
  거래구분 I
  거래처분류 T
  미금액 M
  거래금액 M
  최초등록일 T
  최근방문일 T
  카드번호 T
  Chk_Memo T
  Del_Chk I
  현재포인트 R
  특이사항 T
  우편숫자 I
  할인율 R
  매장코드 T
  재고단가여부 I
  Up_Date T
  UP_Count I
  거래등급 T
  출고단가등급 T
  선택 I
  지역코드 T
KEY 거래처코드
INDEX 카드번호
INDEX 거래처명
INDEX 거래구분 거래처명
INDEX 거래처분류
INDEX 매장코드

TABLE 인트_거래처마스터
  매장코드 T
  거래처코드 T
  미금액 M
  거래금액 M
  최근방문일 T
  현재포인트 R
  특이사항 T
  할인율 R
KEY 매장코드 거래처코드
INDEX 거래처코드

TABLE 거래처정보1
  거래처코드 T
  대표자명 T
  업종 T
  업태 T
  사업자번호 T
  결재일 I
  비고 T
  담당자명 T
  핸드폰 T
  영업사원코드 T
KEY 거래처코드

TABLE 거래처정보2
  거래처코드 T
  EMAIL T
  기념일1 T
  기념일2 T
  기념일1구분 I
  기념일2구분 I
  비고 T
  핸드폰 T
  주민번호 T
KEY 거래처코드

TABLE 기념일코드
  코드 I
  명칭 T
  비고 T
  UP_Date T
KEY 코드

TABLE 거래처분류코드
  분류코드 T
  분류명칭 T
  비고 T
  Del_chk I
  작업일자 T
  관리자_memo T
  변경시간 T
INDEX 분류코드
INDEX 분류명칭

TABLE 고객분류코드
  분류코드 T
  분류명칭 T
  비고 T
  Del_chk I
  작업일자 T
  관리자_memo T
  변경시간 T
INDEX 분류코드
INDEX 분류명칭

TABLE 거래처담당
  담당코드 T
  직원코드 T
  거래처코드 T
  시작일자 T
  종료일자 T
  관리구분 I
  비고 T
KEY 담당코드
INDEX 거래처코드 시작일자
INDEX 직원코드

TABLE 거래처표준
# guessed
  거래처코드 T
  거래처명 T
  우편번호 T
  지역번호 T
  전화번호 T
  팩스번호 T
  주소 T
  거래구분 I
  거래처분류 T
  대표자명 T
  사업자번호 T
  업태 T
  업종 T
  Del_Chk I
  Up_Date T
KEY 거래처코드
INDEX 거래처명

OWNER partners
# prices and discount rates
TABLE 거래처별상품
  기본키 T
  거래처코드 T
  적용일자 T
  제품코드 T
  입고단가 M
  출고단가 M
  수정정보 T
  비고 T
  Del_Chk I
  할인율 R
  매장코드 T
KEY 기본키
INDEX 거래처코드 제품코드 적용일자
INDEX 제품코드 적용일자
INDEX 적용일자

OWNER partners
# daily totals and carried-over balances
TABLE 거래처집계
  작업일자 T
  거래처코드 T
  거래금액 M
  미수금액 M
  할인 M
  결제 M
  카드 M
  현금 M
  S미수금액 M
  매장코드 T
KEY 작업일자 거래처코드 매장코드
INDEX 거래처코드 매장코드 작업일자

TABLE 거래처이월
  거래처코드 T
  거래처명 T
  이월일자 T
  이월미수 M
INDEX 거래처코드 이월일자

OWNER partners
# reward points history
TABLE 사은점수이력
  작업일자 T
  작업번호 T
  등록일자 T
  거래처코드 T
  사용구분 I
  사용점수 R
  현재점수 R
  비고 T
  환산단가 M
  Del_Chk I
  매장코드 T
INDEX 거래처코드 작업일자 작업번호
INDEX 작업일자 작업번호

OWNER cards
# approval records, merchant data, card-company accounts
TABLE 신용결제마스터
  결제일자 T
  결제코드 T
  일련번호 T
  카드번호 T
  유효기간 T
  할부개월 T
  거래금액 M
  전문구분코드 I
  요청거래제어코드 T
  전거래구분코드 I
  승인결과 I
  Del_Chk I
  Up_Date T
  Chk_Memo T
  승인번호 T
  Swpie T
  응답거래제어코드 I
  신용확인종류 I
  비밀번호 T
  입금여부 I
  오류내용 T
  발급사 T
  매입사 T
  결제시간 T
  인쇄횟수 I
  가맹점번호 T
  알림 T
  알림3 T
  전표정보 T
  전표일련번호 T
  결제아이디 T
  금액 M
  전결제정보 T
  카드번호암호 T
KEY 결제코드
INDEX 결제일자 승인번호
INDEX 승인번호 카드번호
INDEX 전표정보

TABLE 신용가맹점정보
  전문코드 T
  전문내용 T
  Del_Chk I
INDEX 전문코드

TABLE 신용가맹점
  가맹코드 T
  카드사명 T
  가맹점번호 T
  수수료율 R
  통장명 T
  입금액 M
KEY 가맹코드
INDEX 카드사명

OWNER inventory
# stocktaking
TABLE 재고조사전표
  조사코드 T
  차수 T
  장소 T
  구분 I
  Up_Date T
  Up_Count I
  집계일자 T
  Del_Chk I
  수정모드 I
  처리 I
KEY 조사코드
INDEX 차수

TABLE 재고조사_담당자
  조사일자 T
  조사시간 T
  조사종류 I
  제품코드 T
  제품명 T
  규격 T
  담당자 T
  조사수량 R
  비고 T
  Del_Chk I
  조사코드 T
INDEX 조사코드
INDEX 제품코드
INDEX 담당자 조사종류

TABLE 재고조사_집계
  조사일자 T
  조사시간 T
  조사종류 I
  제품코드 T
  제품명 T
  규격 T
  조사수량 R
  비고 T
  Del_Chk I
INDEX 조사종류 제품코드

TABLE 재고조사_집계_순차
  담당코드 T
  제품코드 T
  제품명 T
  제조회사 T
  최근조사일 T
  규격 T
  조사수량 R
  조사일 T
  조사시간 T
  장부수량 R
  오차수량 R
  재고가격 M
  매입가격 M
  등록 I
  Del_Chk I
INDEX 담당코드 Del_Chk
INDEX 제품코드
INDEX 조사일 조사시간

TABLE 재고조사이력
  이력ID T
  조사일자 T
  재고상품건수 I
  초과수량 R
  부족수량 R
  LOS수량 R
  LOS금액 M
  총재고금액 M
  비고 T
  UP_Date T
KEY 조사일자 이력ID

TABLE 재고조사자료
  조사일자 T
  제품코드 T
  담당자 T
  LOS수량 R
  적정수량 R
  현재수량 R
  조사수량 R
  변경CHK T
  비고 T
  UP_Date T
INDEX 조사일자 제품코드 담당자
INDEX 제품코드

OWNER inventory
# purchase orders
TABLE 발주전표
  발주일자 T
  발주번호 T
  거래처코드 T
  거래처명 T
  매입여부 I
  발주금액 M
  작업일자 T
  전표번호 T
  비고 T
  임시번호 I
  Up_Date T
  수주여부 I
  매장코드 T
  수신매장 T
  참조매장 T
  참조수신일자 T
  전송일자 T
KEY 발주일자 발주번호
INDEX 거래처코드 발주일자
INDEX 임시번호

TABLE 발주상품
  발주일자 T
  발주번호 T
  일련번호 I
  제품코드 T
  제품명 T
  취급단위 T
  주문수량 R
  입고단가 M
  금액 M
  비고 T
  주문CHK I
  입고수량 R
  임시번호 I
  거래처코드 T
  적정재고 R
  현재고 R
  매입여부 I
  매장코드 T
KEY 발주일자 발주번호 일련번호
INDEX 제품코드
INDEX 임시번호
INDEX 거래처코드

OWNER inventory
# customer orders received (open-order check of the closing)
TABLE 주문접수전표
  발행일자 T
  전표발행구분 I
# guessed: number, partner, amount, issued slip, store and stamps
  전표번호 T
  거래처코드 T
  주문금액 M
  비고 T
  작업일자 T
  매장코드 T
  Del_Chk I
  Up_Date T
KEY 발행일자 전표번호
INDEX 발행일자 전표발행구분

OWNER closing
# closing history and the aggregate tables of the closing server
TABLE 마감이력
  마감번호 T
  마감일자 T
  마감메모 T
  마감구분 I
  담당자 T
  Del_Chk I
  시행기준일자 T
INDEX 마감일자 마감번호
INDEX 시행기준일자

TABLE 마감이력History
  마감번호 T
  마감일자 T
  담당자 T
  del_chk I
  시행기준일자 T
  마감메모 T
  작업일자 T
INDEX 마감일자 마감번호

TABLE SM거래처마감집계
  마감일자 T
  마감번호 T
  거래처코드 T
  거래처명 T
  거래처등급 T
  거래구분 I
  분류코드 T
  분류명 T
  매출금액 M
  반출금액 M
  반입금액 M
  조출금액 M
  조입금액 M
  매입금액 M
  거원입금액 M
  거원출금액 M
  전일미수 M
  당일미수 M
  현재미수 M
  당일결제 M
  매출부가 M
  매입부가 M
  반출부가 M
  반입부가 M
KEY 마감일자 마감번호 거래처코드
INDEX 거래처코드 마감일자

TABLE SM직원마감집계
  마감일자 T
  마감번호 T
  담당코드 T
  매출결제 M
  매출금 M
  당일미수금 M
# guessed: name and store
  담당자명 T
  매장코드 T
INDEX 마감일자 담당코드

TABLE SM직원입출상품마감집계
  마감일자 T
  마감번호 T
  담당코드 T
  제품코드 T
  매입평균단가 M
  출고량 R
  반입량 R
# guessed: name and store
  제품명 T
  매장코드 T
INDEX 제품코드 마감일자
INDEX 마감일자 담당코드

TABLE SM제품재고집계
  마감일자 T
  제품코드 T
  평균단가 M
# guessed: closing number, stock and store
  마감번호 T
  재고수량 R
  매장코드 T
INDEX 제품코드 마감일자
INDEX 마감일자

TABLE SM제품마감집계
# guessed
  마감일자 T
  마감번호 T
  제품코드 T
  제품명 T
  매입량 R
  매출량 R
  반입량 R
  반출량 R
  조입량 R
  조출량 R
  매입금액 M
  매출금액 M
  이익금 M
  재고수량 R
  매장코드 T
INDEX 마감일자 제품코드
INDEX 제품코드 마감일자

TABLE SM현금마감집계
# guessed
  마감일자 T
  마감번호 T
  작업일자 T
  전표종류 I
  거래금액 M
  현금 M
  카드 M
  할인 M
  송금 M
  미대금 M
  결제 M
  매장코드 T
  건수 I
INDEX 마감일자
INDEX 작업일자

TABLE SM전표입출마감
# guessed
  마감일자 T
  마감번호 T
  작업일자 T
  전표종류 I
  거래처코드 T
  담당코드 T
  건수 I
  거래금액 M
  현금 M
  카드 M
  할인 M
  송금 M
  미대금 M
  결제 M
  이익금 M
  매장코드 T
INDEX 마감일자
INDEX 작업일자 전표종류

OWNER closing
# the carry-over rows (제품정보) a closing replaced, put back when it is cancelled
TABLE 마감이월보관
  마감일자 T
  마감번호 T
  제품코드 T
  이월있음 I
  이월수량 R
  매입단가 M
  재고단가 M
  최근매입일 T
  최근매입처 T
  최근매입수량 R
  이월일자 T
  창고이월 R
  매장코드 T
  Up_Date T
KEY 마감일자 마감번호 제품코드

TABLE 현금관리마스터
# guessed
  작업일자 T
  관리번호 T
  계정키 T
  구분 I
  금액 M
  비고 T
  Del_Chk I
  Up_Date T
  매장코드 T
KEY 작업일자 관리번호
INDEX 계정키

OWNER closing
# cash drawer closing, counter PCs, cash book
TABLE 현금시제마감
  시제코드 T
  마감자코드 T
  시작일시 T
  종료일시 T
  전잔 M
  매출합계 M
  입금 M
  잔고 M
  Del_Chk I
KEY 시제코드
INDEX 시작일시
INDEX 마감자코드

TABLE 피씨명
  피씨코드 T
  피씨명 T
KEY 피씨코드

TABLE 현금간이출납
  현금출납번호 T
  작업일자 T
  출납사유 T
  입금액 M
  출금액 M
  Del_Chk I
KEY 현금출납번호
INDEX 작업일자

OWNER exchange
# product list prepared for the hand-held terminal
TABLE 임시사용상품
  제품명 T
  바코드 T
  규격 T
  소매단가 M
  기본단가 M
  도매단가 M
INDEX 제품명

OWNER invoices
# tax invoice headers and lines
TABLE 세금계산서
  작성일자 T
  전표번호 T
  등록번호 T
  상호 T
  성명 T
  주소 T
  업태 T
  종목 T
  공급가 M
  세액 M
  합계금액 M
  구분 I
  비고 T
  현금 M
  수표 M
  외상미수 M
  어음 M
  거래처코드 T
  거래구분 I
  관리메모 T
  전표참조키 T
KEY 작성일자 전표번호
INDEX 거래처코드
INDEX 상호
INDEX 성명

TABLE 세금계산서상품
  작성일자 T
  전표번호 T
  일련번호 I
  상품코드 T
  수량 R
  단가 M
  공급가액 M
  상품명 T
  취급단위 T
  세액 M
  규격 T
  제조사 T
  비고 T
KEY 작성일자 전표번호 일련번호

OWNER core
# after-sales history (emptied by the transaction initialization)
TABLE AS이력
# guessed
  AS번호 T
  접수일자 T
  거래처코드 T
  제품코드 T
  제품명 T
  접수내용 T
  처리일자 T
  처리내용 T
  처리구분 I
  담당코드 T
  비용 M
  비고 T
  Del_Chk I
  Up_Date T
  매장코드 T
KEY AS번호
INDEX 거래처코드
INDEX 접수일자
OWNER pos
# receipts of saved slips that did not print (the slip list reprints them)
TABLE 영수증미출력
  작업일자 T
  전표번호 T
  매장코드 T
  피씨명 T
  등록시간 T
KEY 작업일자 전표번호 매장코드
)SCHEMA";
}
