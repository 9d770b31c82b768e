"""Openbox as the window manager of a private display, with a configuration of its own:
it reads nothing of the user's, and keeps the bindings the tests use from the stock one.
"""

import os
import subprocess

# The stock bindings the tests rely on: Alt+F4 closes, Alt with the left button drags a
# window, and a click focuses and raises the window under it.
CONFIGURATION = """<?xml version="1.0" encoding="UTF-8"?>
<openbox_config xmlns="http://openbox.org/3.4/rc">
  <focus><focusNew>yes</focusNew><followMouse>no</followMouse></focus>
  <placement><policy>Smart</policy></placement>
  <theme><name>Clearlooks</name><keepBorder>yes</keepBorder></theme>
  <desktops><number>1</number></desktops>
  <keyboard>
    <keybind key="A-F4"><action name="Close"/></keybind>
  </keyboard>
  <mouse>
    <dragThreshold>1</dragThreshold>
    <context name="Frame">
      <mousebind button="A-Left" action="Press"><action name="Focus"/><action name="Raise"/></mousebind>
      <mousebind button="A-Left" action="Drag"><action name="Move"/></mousebind>
    </context>
    <context name="Titlebar">
      <mousebind button="Left" action="Drag"><action name="Move"/></mousebind>
    </context>
    <context name="Client Titlebar">
      <mousebind button="Left" action="Press"><action name="Focus"/><action name="Raise"/></mousebind>
      <mousebind button="Middle" action="Press"><action name="Focus"/><action name="Raise"/></mousebind>
      <mousebind button="Right" action="Press"><action name="Focus"/><action name="Raise"/></mousebind>
    </context>
  </mouse>
  <menu><file>{menu}</file></menu>
</openbox_config>
"""

MENU = '<?xml version="1.0" encoding="UTF-8"?>\n<openbox_menu xmlns="http://openbox.org/"/>\n'


class Openbox:
    """Openbox on the display of env, with its configuration, home and output in the folder."""

    def __init__(self, env, folder):
        self.folder = folder
        home = os.path.join(folder, "home")
        os.makedirs(home)
        self.config = os.path.join(folder, "openbox-rc.xml")
        menu = os.path.join(folder, "openbox-menu.xml")
        with open(menu, "w") as file:
            file.write(MENU)
        with open(self.config, "w") as file:
            file.write(CONFIGURATION.format(menu=menu))
        self.env = dict(env, HOME=home, XDG_CONFIG_HOME=os.path.join(home, ".config"),
                        XDG_DATA_HOME=os.path.join(home, ".local", "share"),
                        XDG_CACHE_HOME=os.path.join(home, ".cache"), XDG_CONFIG_DIRS=folder)
        self.output = os.path.join(folder, "openbox.log")
        self.process = None

    def start(self):
        with open(self.output, "wb") as output:
            self.process = subprocess.Popen(["openbox", "--sm-disable", "--config-file", self.config],
                                            env=self.env, stdout=output, stderr=subprocess.STDOUT)

    def has_taken_the_display(self):
        """Whether Openbox has announced itself on the root window, as a window manager
        does once it manages the screen."""
        check = subprocess.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], env=self.env,
                               capture_output=True, text=True).stdout
        if "window id #" not in check:
            return False
        helper = check.split("#")[-1].strip()
        name = subprocess.run(["xprop", "-id", helper, "_NET_WM_NAME"], env=self.env,
                              capture_output=True, text=True).stdout
        return '"Openbox"' in name

    def stop(self):
        """Asks Openbox to end, as a logout would, and kills it if it does not."""
        if self.process is None or self.process.poll() is not None:
            return
        self.process.terminate()
        try:
            self.process.wait(10)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()
