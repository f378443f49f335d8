#pragma once

// Classes of CameraBase.dll; the DLL exports them, every other module imports them.
#if defined(CAMERABASE_EXPORTS)
#define CAMERABASE_API __declspec(dllexport)
#else
#define CAMERABASE_API __declspec(dllimport)
#endif
