#pragma once

// Gives the element factory the controls' classes for their layout tags
// ("text", "button", "img", "progress", "imgbtn", "realwnd", "hr", "check",
// "icon", "tabctrl", "radio", "richtext", "link", "memimage"). The program
// calls it once at start-up, before it loads the first layout; calling it again
// changes nothing.
void VxRegisterControls();
