#pragma once

// Classes and functions of GenApi.dll; the DLL exports them, every other module imports them.
#if defined(GENAPI_EXPORTS)
#define GENAPI_API __declspec(dllexport)
#else
#define GENAPI_API __declspec(dllimport)
#endif
