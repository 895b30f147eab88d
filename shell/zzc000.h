#pragma once
#include <QString>
#include <cstdint>

// Common functions and login values every screen uses.

// Login and workstation values: set once at start-up, read everywhere.
inline QString AppPath;         // folder of the executable, ending in "/"
inline QString LocalIP;         // workstation IPv4 address, written as AU_IP / I_IP / U_IP
inline QString LoginEmpNo;      // launcher argument 3
inline QString LoginUserName;   // launcher argument 4
inline QString OracleBanner;    // the database's version text read at start
inline QString ConnectionTitle; // display name of the database user (main window caption)
inline QString RFCardNo;        // last number read from the RF card reader
inline QString ProjectId = QStringLiteral("ZELU_K");  // key of the menu tables
inline QString RoleSiteCode, RoleSiteName, RoleTeamCode, RoleTeamName, RoleUpjangCode, RoleUpjangName;

// Makes LoginEmpNo and LocalIP the session's login the procedure registry stamps over every
// call's AU_EMP_NO and AU_IP (zelu::db::SetSessionLogin); done when the shell is linked.
void InstallSessionLogin();

// The application title: the caption of every message box.
inline const QString ApplicationTitle = QStringLiteral("영업회계 관리");

// Message boxes captioned with the application title.
void ShowInfoMessage(const QString& text);
void ShowErrorMessage(const QString& text);
bool ShowQuestionMessage(const QString& text);
// A box with no icon and an OK button (the database banner notice).
void ShowPlainMessage(const QString& text);

// Dates: stored "YYYYMMDD", shown "YYYY-MM-DD".
QString GetTodayText();
QString FormatDateText(const QString& text);
QString UnformatDateText(const QString& text);
bool IsValidDateText(const QString& text);
QString GetWeekdayName(const QString& dateText);

// Text and numbers.
QString ExtractDigits(const QString& text);
qint64 SafeStrToInt64(const QString& text);
QString SafeIntToStr(qint64 value);

// Resident (13 digits) and business (10 digits) registration numbers.
bool CheckIdNumber(const QString& text, bool required);

// Environment.
QString GetLocalIPAddress();
// The database's version text; empty when not connected or on any error.
QString GetOracleBanner();
// The start-up notice rule: only an "11g" banner is shown.
bool BannerNeedsNotice(const QString& banner);
