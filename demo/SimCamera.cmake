# The simulated camera of the sample host and the tests: a static library over GenApi.dll and CameraBase.dll.
include_guard(GLOBAL)

add_library(SimulatedCamera STATIC ${CMAKE_CURRENT_LIST_DIR}/SimulatedCamera.cpp)
target_include_directories(SimulatedCamera PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_compile_options(SimulatedCamera PRIVATE ${KD_WARNINGS})
target_link_libraries(SimulatedCamera PUBLIC GenApi CameraBase)
